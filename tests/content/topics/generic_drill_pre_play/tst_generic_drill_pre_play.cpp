/*
 * Checks what the drill engine prepares before a student taps, records or listens: instruction
 * sentences, expected taps, recording parameters and the MIDI files to be played. A test adds a
 * question to the shared library fixture, builds a DrillRun on its number and calls
 * generateQuestion(), which fills the engine state and the SMF pointers that are then compared.
 * Question fields and entryPlayOptions must be set before that call, because the checks read what
 * it left behind. The content files are made once for the run, while question numbers keep rising
 * so that rows do not share a question. One test goes further and plays a generated file on a
 * stepped clock, to see the recording marker arrive as a player callback.
 */
#include "../support/library_level_drill.h"

#include "content/music/key.h"
#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_topic.h"
#include "core/text/html_helpers.h"
#include "notation/options/notation_content_options.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/timer/steady_clock.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_record_params.h"
#include "topics/drill/tapping_question.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>

using Q = TDrill::Question;
using U = TQuestionExtract;
using VU = TNotationContentOptions::VoiceUsage;
using RecordType = TDrill::RecordParams::DrillType;

namespace {

// Quarter notes at 256 ticks each, so four fill a bar of 1024 ticks and the eight notes start at
// 0, 256 and so on up to 1792.
const QStringList TwoBars{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C")};
// Starts at 0, 512 and 1024, a rhythm unlike that of TwoBars, so the list of expected taps shows
// which part was picked. The length is the same two bars, which lets both parts share the bar
// checks.
const QStringList LowBars{QStringLiteral("2=C 2=E"), QStringLiteral("1=G")};
// Two bars without a single note start, for a part that can be found but gives nothing to tap.
const QStringList RestBars{QStringLiteral("1r"), QStringLiteral("1r")};

// What a tapping question of the table is given.
enum TapSetup {
    // tapSetUp links the shown, played and correct notations for every row. ShowPrompt, PlayPrompt
    // and Compare decide which of those links the question uses, so a missing prompt in a row
    // means an unset prompt type and not a missing link.
    ShowPrompt = 0x1,    // the display notation is shown
    PlayPrompt = 0x2,    // the play notation is played
    Compare = 0x4,       // assessed against the correct notation
    // Without this bit the first part is active but not editable, and a search for a part to tap
    // passes it by.
    Selected = 0x8,      // the correct notation marks its first part for tapping
    // Leaves the first part merely active unless Selected is set too, so the engine has to look
    // beyond index 0.
    SecondPart = 0x10,   // two parts, the second marked
    // Picks the content file and marks nothing; it needs Selected beside it to give a part that is
    // marked yet silent.
    OnlyRests = 0x20     // the marked part holds rests only
};

// Play-option bits of a course entry.
constexpr int OptionReview = 0x1;
// pitchReference sets this bit and then requires previewStartSMF to exist.
constexpr int OptionPreviewStart = 0x2;
// Asks for previewTempoSMF, which is expected even when OptionNoCountIn has taken the count-in out
// of the played file.
constexpr int OptionPreviewTempo = 0x4;
// The question keeps its startingType; this bit overrides it for one course entry, in the sentence
// as well as in the sound.
constexpr int OptionNoPitchReference = 0x10;
constexpr int OptionNoCountIn = 0x20;
// Has two effects in these tests: it cancels RecordMetronome, and for a question that records
// during playback with its metronome on it calls for the second file, playSMF2.
constexpr int OptionNoMetronome = 0x80;
// Wins over RecordPlayBefore when both are set.
constexpr int OptionNoPlayBefore = 0x100;

// RECORD_OPTIONS bits.
constexpr int RecordMetronome = 0x1;
// Not enough by itself: recordParams expects false when the question plays nothing or when
// OptionNoPlayBefore is set.
constexpr int RecordPlayBefore = 0x2;

// Packed like the other short messages here, with the status in the low byte and the first data
// byte above it. The data value 1 is the number that playerReportsRecordingMarker expects back
// from the player.
constexpr quint32 RecordingMarkerMessage = 0xF3 | (1u << 8);

// A library drill on one question.
struct DrillRun : TLibraryLevelDrill
{
    // The question must already be in the fixture with its content and options, since the drill is
    // built on its number alone.
    explicit DrillRun(int questionNum)
        : TLibraryLevelDrill({questionNum})
    {
        // The engine keeps working on the inherited drill through this pointer, so a test may
        // still change drill.entryPlayOptions between construction and generateQuestion().
        engine = std::make_unique<TGenericDrillInfo>(&drill);
    }

    // As a member of the derived struct it is destroyed before the base part, so the drill it
    // points to outlives it.
    std::unique_ptr<TGenericDrillInfo> engine;
};

// A player on a stepped clock, sending to a recorder.
struct SteppedPlayer
{
    // Declared first because the recorder and the player take its address. Members are built in
    // this order and destroyed in reverse, so the clock outlives both users.
    TManualSteadyClock clock;
    TMidiOutputRecorder output{QStringLiteral("recorder"), &clock};
    TMidiPlay player{nullptr, &output, &clock};

    // Opening may send messages of its own. Settling the clock and then clearing the recorder
    // leaves shortMessages() with just what a test causes later.
    SteppedPlayer()
    {
        player.setOpen(true);
        clock.settle();
        output.clearMessages();
    }

    // Stops playback while the clock and the recorder still exist; the members are destroyed after
    // this body.
    ~SteppedPlayer() { player.playStop(); }

    // Advances in single milliseconds instead of one jump, so events due at different times are
    // met one after another. A call with 200 makes 200 steps, and zero or less makes none.
    void stepMsecs(int msecs)
    {
        for (int i = 0; i < msecs; ++i)
            clock.advanceMsecs(1);
    }
};

// The ticks of the recording markers of a file.
QList<int> markerTicks(const TSMF *smf)
{
    QList<int> ticks;
    // A null file gives an empty list, so callers can pass the data() of an unset pointer. An
    // absent file and a file without markers therefore look the same to a test.
    if (!smf)
        return ticks;
    for (const TSMF::Event &event : smf->events()) {
        // Type, track and message must all match; a marker with another message or on another
        // track is left out. Repeated markers are all listed, so a duplicate makes the comparison
        // fail.
        if (event.type == TSMF::Marker && event.track == TSMF::CountInTrack && event.message == RecordingMarkerMessage)
            ticks.append(event.tick);
    }
    return ticks;
}

int eventsOnTrack(const TSMF &smf, int track, int type)
{
    // The cast is there because count_if returns a wider signed type, while the result is compared
    // with an int.
    return int(std::count_if(smf.events().cbegin(), smf.events().cend(), [track, type](const TSMF::Event &event) {
        return event.track == track && event.type == type;
    }));
}

// The pitch classes sounding at each note start, lowest first.
QList<QList<int>> chordsOf(const TSMF &smf)
{
    // Relies on the events being in tick order: notes form one chord as long as the tick does not
    // change between them.
    QList<QList<int>> chords;
    // Lies below every real tick, so the first note opens a chord even when it starts at 0.
    // Without that, chords.last() would be called on an empty list.
    int tick = -1;
    for (const TSMF::Event &event : smf.events()) {
        if (event.type != TSMF::NoteOn)
            continue;
        if (event.tick != tick) {
            chords.append(QList<int>());
            tick = event.tick;
        }
        // The note number is the second byte of the message. Modulo 12 drops the octave: 60 gives
        // 0 and 67 gives 7, the C and G of a C major chord.
        const int pitchClass = int((event.message >> 8) & 0x7F) % 12;
        // A note doubled in another octave counts once, so the expected names need not say how the
        // chord is voiced.
        if (!chords.last().contains(pitchClass))
            chords.last().append(pitchClass);
    }
    // Orders by pitch class number and not by sounding height: F A C is collected as 5, 9, 0 and
    // becomes 0, 5, 9.
    for (QList<int> &chord : chords)
        std::sort(chord.begin(), chord.end());
    return chords;
}

// Chords written as note names, one text a chord ("Eb G Bb").
QList<QList<int>> chordsFromNames(const QStringList &texts)
{
    // Names that sound alike share a number, such as D# and Eb with 3, so a chord comparison
    // cannot tell spellings apart. The spelling is covered by the key comparison in
    // pitchReference.
    static const QHash<QString, int> classes{
        {QStringLiteral("C"), 0},  {QStringLiteral("B#"), 0}, {QStringLiteral("C#"), 1}, {QStringLiteral("Db"), 1},
        {QStringLiteral("D"), 2},  {QStringLiteral("D#"), 3}, {QStringLiteral("Eb"), 3}, {QStringLiteral("E"), 4},
        {QStringLiteral("F"), 5},  {QStringLiteral("E#"), 5}, {QStringLiteral("F#"), 6}, {QStringLiteral("G"), 7},
        {QStringLiteral("G#"), 8}, {QStringLiteral("Ab"), 8}, {QStringLiteral("A"), 9},  {QStringLiteral("A#"), 10},
        {QStringLiteral("Bb"), 10}, {QStringLiteral("B"), 11}};
    QList<QList<int>> chords;
    for (const QString &text : texts) {
        QList<int> chord;
        for (const QString &name : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // A name outside the table becomes -1. chordsOf yields values from 0 to 11, so a
            // mistyped name in a row makes the comparison fail instead of passing unnoticed.
            if (!chord.contains(classes.value(name, -1)))
                chord.append(classes.value(name, -1));
        }
        // Same order as in chordsOf, so names may be written in chord order: "Bb D F" is read as
        // 10, 2, 5 and compared as 2, 5, 10.
        std::sort(chord.begin(), chord.end());
        chords.append(chord);
    }
    return chords;
}

} // namespace

// Qt Test runs the private slots in the order declared, with initTestCase first and
// cleanupTestCase last. A slot ending in _data fills the table for its namesake, which then runs
// once for each row. The object lives through the whole run, so its members carry over from test
// to test.
class TstGenericDrillPrePlay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void tapSetUp_data();
    void tapSetUp();

    void recordingSentences_data();
    void recordingSentences();
    void recordParams_data();
    void recordParams();

    void recordingMarker_data();
    void recordingMarker();
    void playerReportsRecordingMarker();
    void pitchReference_data();
    void pitchReference();
    void countInPlacement_data();
    void countInPlacement();
    void startingNotationBeforeCountIn();
    void countInTempo_data();
    void countInTempo();
    void recordingWithoutMetronome_data();
    void recordingWithoutMetronome();

private:
    TContentQuestionPtr addQuestion(int questionType, const QList<TLibraryFixture::Link> &links = {});
    TContentQuestionPtr recordQuestion(int recordType, int countIn, int startingType, bool plays);

    // Questions added by the rows pile up here until cleanupTestCase clears it.
    TLibraryFixture mFixture;
    // Incremented before use, so the first question gets 501.
    int mNextQuestion = 500;
    // These four are the ids that addFile returned, used as targets of question links. They are
    // valid once initTestCase has passed.
    int mOnePart = 0;
    int mTwoParts = 0;
    int mRests = 0;
    int mWave = 0;
};

void TstGenericDrillPrePlay::initTestCase()
{
    QString error;
    // A failure here ends initTestCase, and Qt Test then skips the test functions, so none of them
    // runs on a fixture that did not open.
    QVERIFY2(mFixture.open(error), qPrintable(error));
    mOnePart = mFixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({TwoBars}), QStringLiteral("one.kdml"));
    // Part order matters: LowBars comes second and so has index 1, the value tapSetUp expects in
    // tapPartIndex.
    mTwoParts =
        mFixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({TwoBars, LowBars}), QStringLiteral("two.kdml"));
    mRests = mFixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({RestBars}), QStringLiteral("rests.kdml"));
    mWave = mFixture.addFile(cmtAudio, TLibraryFixture::waveSound(), QStringLiteral("tone.wav"));
}

void TstGenericDrillPrePlay::cleanupTestCase()
{
    mFixture.clear();
}

// Each call takes a new number, so settings written to one row's question cannot leak into the
// next row.
TContentQuestionPtr TstGenericDrillPrePlay::addQuestion(int questionType, const QList<TLibraryFixture::Link> &links)
{
    return mFixture.addQuestion(++mNextQuestion, questionType, links);
}

// A recording question, playing the one-part notation when plays is set.
TContentQuestionPtr TstGenericDrillPrePlay::recordQuestion(int recordType, int countIn, int startingType, bool plays)
{
    TContentQuestionPtr question =
        plays ? addQuestion(Q::Record, {{U::NotationPlay, mOnePart}}) : addQuestion(Q::Record);
    // The link by itself does not make the notation play; the prompt type has to name it as well.
    if (plays)
        question->promptPlayType = U::NotationPlay;
    question->recordDrillType = recordType;
    question->countinBars = countIn;
    question->startingType = startingType;
    // Starts with no RECORD_OPTIONS bits. A test that needs some assigns them after this returns
    // and before it builds a DrillRun.
    question->recordOptions = 0;
    return question;
}

// Tapping

void TstGenericDrillPrePlay::tapSetUp_data()
{
    // The values streamed into each row must follow the order and types of these columns, and
    // QFETCH finds them by the names given here.
    QTest::addColumn<int>("drillType");
    QTest::addColumn<int>("countIn");
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QList<int>>("taps");
    QTest::addColumn<int>("firstTapAdjust");
    QTest::addColumn<bool>("usingMetronome");
    QTest::addColumn<bool>("plays");

    // Counted from the first bar of music; a count-in does not shift these times but shows up in
    // firstTapAdjust.
    const QList<int> eight{0, 256, 512, 768, 1024, 1280, 1536, 1792};
    const int all = ShowPrompt | PlayPrompt | Compare | Selected;
    const QString notPlayed = QStringLiteral("Play notation not specified for tapping during playback.");
    const QString noPart = QStringLiteral("Part to be tapped has not been specified in the assessment.");

    // Drill type 0 taps the shown notation, 1 taps along with the playback and 2 taps after it. Of
    // these, type 1 is the one expected to run without a metronome, and type 0 the one without
    // replay.
    QTest::newRow("without playing, the shown notation")
        << 0 << 0 << (ShowPrompt | Compare | Selected) << QString() << QString() << eight << 0 << true << false;
    QTest::newRow("without playing, nothing shown")
        << 0 << 0 << (Compare | Selected) << QStringLiteral("Display notation not specified for tapping.")
        << QString() << QList<int>() << 0 << true << false;
    // Two bars of 1024 ticks give an adjustment of 2048. The next row has one bar and 1024, and
    // the sentence changes to its singular form.
    QTest::newRow("during playback, 2 bars count-in")
        << 1 << 2 << all << QString() << QStringLiteral("\n\nYou have 2 bars count-in.") << eight << 2048 << false
        << true;
    QTest::newRow("during playback, 1 bar count-in")
        << 1 << 1 << all << QString() << QStringLiteral("\n\nYou have a 1 bar count-in.") << eight << 1024 << false
        << true;
    QTest::newRow("during playback, nothing played")
        << 1 << 2 << (ShowPrompt | Compare | Selected) << notPlayed << QString() << QList<int>() << 0 << false << true;
    // The count-in is in the file but changes neither the instructions nor the adjustment, because
    // the taps begin after the playback has ended.
    QTest::newRow("after playback with a count-in")
        << 2 << 1 << (PlayPrompt | Compare | Selected) << QString() << QString() << eight << 0 << true << true;
    QTest::newRow("after playback, nothing played")
        << 2 << 0 << (Compare | Selected) << QStringLiteral("Play notation not specified for tapping after playback.")
        << QString() << QList<int>() << 0 << true << true;
    // The taps are the three note starts of LowBars, which proves that the marked part was used
    // and not the first one.
    QTest::newRow("the second part is tapped")
        << 2 << 0 << (PlayPrompt | Compare | SecondPart) << QString() << QString() << QList<int>{0, 512, 1024} << 0
        << true << true;
    // The count-in sentence is written before the part is looked for, and stays.
    QTest::newRow("no part marked for tapping")
        << 1 << 2 << (ShowPrompt | PlayPrompt | Compare) << noPart << QStringLiteral("\n\nYou have 2 bars count-in.")
        << QList<int>() << 0 << false << true;
    // The notation is linked and its part is marked, yet without the comparing assessment it is
    // not looked at, so the error is the same as for an unmarked part.
    QTest::newRow("no correct notation")
        << 2 << 0 << (PlayPrompt | Selected) << noPart << QString() << QList<int>() << 0 << true << true;
    // Has its own error text, so a part that was found but holds no notes is told apart from one
    // that was not found.
    QTest::newRow("the marked part is silent")
        << 2 << 0 << (PlayPrompt | Compare | Selected | OnlyRests) << QStringLiteral("Part to be tapped is empty.")
        << QString() << QList<int>() << 0 << true << true;
    QTest::newRow("unknown drill type")
        << 7 << 0 << all << QStringLiteral("buildTap: Unhandled tap_drill_type 7.") << QString() << QList<int>() << 0
        << true << true;
}

void TstGenericDrillPrePlay::tapSetUp()
{
    QFETCH(int, drillType);
    QFETCH(int, countIn);
    QFETCH(int, setup);
    QFETCH(QString, error);
    QFETCH(QString, sentence);
    QFETCH(QList<int>, taps);
    QFETCH(int, firstTapAdjust);
    QFETCH(bool, usingMetronome);
    QFETCH(bool, plays);

    // SecondPart is tested first and would win if a row also set OnlyRests.
    const int correct = (setup & SecondPart) ? mTwoParts : (setup & OnlyRests) ? mRests : mOnePart;
    TContentQuestionPtr question = addQuestion(
        Q::Tap, {{U::NotationShow, mOnePart}, {U::NotationPlay, mOnePart}, {U::NotationCorrect, correct}});
    question->tapDrillType = drillType;
    question->tapCountinBars = countIn;
    if (setup & ShowPrompt)
        question->promptShowType = U::NotationShow;
    if (setup & PlayPrompt)
        question->promptPlayType = U::NotationPlay;
    if (setup & Compare)
        question->assessType = TContentQuestion::AssessCompareNotation;
    TNotationContentOptions options;
    options.partsUsage = TNotationContentOptions::PartsUsage::Edit;
    options.partEntry(0).voice1 = (setup & Selected) ? VU::Editable : VU::Active;
    if (setup & SecondPart)
        options.partEntry(1).voice1 = VU::Editable;
    // The marking reaches the engine as option text on the extract, so it has to be written back
    // before the drill is built.
    question->questionExtract(U::NotationCorrect)->optionsText = options.toString();

    DrillRun run(question->questionNum);
    const QString text = run.engine->generateQuestion();
    QString instructions = QStringLiteral("Answer question %1").arg(question->questionNum) + sentence;
    // On success the line feeds before the count-in sentence are expected as HTML breaks. On
    // failure the instructions are expected unconverted, with whatever sentence had been added by
    // then.
    if (error.isEmpty()) {
        QCOMPARE(text, QString());
        ensureHtmlLineBreaks(instructions);
    } else {
        QCOMPARE(text, error + QStringLiteral(" (question id %1)").arg(question->questionNum));
    }
    QCOMPARE(run.engine->state.instructions, instructions);
    // Rows with an error end here, so their values for the taps, the metronome and the remaining
    // columns are not compared.
    if (!error.isEmpty())
        return;

    const QSharedPointer<Tapping::Question> tap = run.engine->tapQuestion();
    QVERIFY(tap);
    QList<int> expected;
    for (const Tapping::TapItem &item : std::as_const(tap->expectedTaps))
        expected.append(item.time);
    QCOMPARE(expected, taps);
    QCOMPARE(run.engine->state.tapPartIndex, (setup & SecondPart) ? 1 : 0);
    // Holds for both parts, since TwoBars and LowBars each fill two bars of 4 x 256 ticks.
    QCOMPARE(tap->barTicks, QList<int>({1024, 1024}));
    const Tapping::Options &tapping = tap->options;
    QCOMPARE(int(tapping.libraryDrillType), drillType);
    QCOMPARE(tapping.usingMetronome, usingMetronome);
    QCOMPARE(tapping.firstTapTicksAdjust, firstTapAdjust);
    // Two bars of 1024; the count-in is not part of this length even where firstTapTicksAdjust is
    // 2048.
    QCOMPARE(tapping.expectedTicks, 2048);
    QCOMPARE(tapping.ticksPerBar, 1024);
    QCOMPARE(tapping.drumNumberLeft, run.drill.options.drumNumberTap);
    // Requires some tolerance for inexact taps without fixing its size.
    QVERIFY(tapping.allowedErrorTicks > 0);
    QCOMPARE(run.engine->state.replayEnabled, plays);
    QVERIFY(run.engine->state.hasTempo);

    // The file the student hears (or sees) starts after its count-in.
    const QSharedPointer<TSMF> smf = run.engine->tapSMF;
    QVERIFY(smf);
    QCOMPARE(tapping.tempo, smf->tempo());
    const QList<int> music = smf->noteOnTicks(1);
    // Eight also in the row that taps the second part, because what is shown or played is the
    // one-part file in every row.
    QCOMPARE(music.size(), 8);
    // With a count-in of two bars the first note is due at 2048, and with none at 0.
    QCOMPARE(music.first(), countIn * 1024);
    // One click for each quarter note: two bars give eight.
    QCOMPARE(smf->noteOnTicks(TSMF::CountInTrack).size(), countIn * 4);
}

// Recording

void TstGenericDrillPrePlay::recordingSentences_data()
{
    QTest::addColumn<int>("startingType");
    QTest::addColumn<int>("countIn");
    QTest::addColumn<int>("recordType");
    QTest::addColumn<bool>("playMetronome");
    QTest::addColumn<int>("recordOptions");
    QTest::addColumn<int>("playOptions");
    QTest::addColumn<QString>("instructions");
    QTest::addColumn<QString>("expected");

    const QString plain = QStringLiteral("Sing it.");
    // Passes the expected text through ensureHtmlLineBreaks, so the rows state the wording and
    // leave the form of the breaks to the helper.
    const auto after = [&plain](const QString &sentences) {
        QString text = plain + QStringLiteral("\n\n") + sentences;
        ensureHtmlLineBreaks(text);
        return text;
    };
    // Plain instructions come back as a paragraph even when no sentence is added.
    const QString alone = QStringLiteral("<p>Sing it.</p>");
    // Begins with a space because it continues the paragraph of the sentence before it.
    const QString metronome = QStringLiteral(" A metronome will be played while you are recording.");
    const int note = TContentQuestion::StartingNote;
    const int none = TContentQuestion::StartingNone;

    QTest::newRow("pitch reference")
        << note << 0 << 0 << false << 0 << 0 << plain << after(QStringLiteral("A pitch reference will be played."));
    QTest::newRow("pitch reference and a bar")
        << int(TContentQuestion::StartingChord) << 1 << 0 << false << 0 << 0 << plain
        << after(QStringLiteral("A pitch reference and 1 bar count-in will be played."));
    // For recording during playback the question's own playMetronome brings the metronome
    // sentence; no RECORD_OPTIONS bit is set here.
    QTest::newRow("pitch reference, bars and metronome while playing")
        << int(TContentQuestion::StartingCadence) << 3 << 1 << true << 0 << 0 << plain
        << after(QStringLiteral("A pitch reference and 3 bars count-in will be played.") + metronome);
    // The opposite case: the recording bit is set but the question's metronome is off, so nothing
    // is announced.
    QTest::newRow("while playing the question's metronome decides")
        << none << 0 << 1 << false << RecordMetronome << 0 << plain << alone;
    // The count-in standing alone has its own singular wording, "A 1 bar", unlike the "1 bar" that
    // follows a pitch reference.
    QTest::newRow("one bar") << none << 1 << 0 << false << 0 << 0 << plain
                             << after(QStringLiteral("A 1 bar count-in will be played."));
    // After playback it is the recording bit that counts; playMetronome is false.
    QTest::newRow("bars and the recording metronome")
        << none << 2 << 2 << false << RecordMetronome << 0 << plain
        << after(QStringLiteral("2 bars count-in will be played.") + metronome);
    // countinBars stays 2 on the question, yet the course entry removes that half of the sentence.
    QTest::newRow("no count-in for the course entry")
        << note << 2 << 0 << false << 0 << OptionNoCountIn << plain
        << after(QStringLiteral("A pitch reference will be played."));
    QTest::newRow("no pitch reference for the course entry")
        << note << 2 << 0 << false << 0 << OptionNoPitchReference << plain
        << after(QStringLiteral("2 bars count-in will be played."));
    QTest::newRow("no metronome for the course entry")
        << none << 0 << 0 << false << RecordMetronome << OptionNoMetronome << plain << alone;
    QTest::newRow("nothing to announce") << none << 0 << 0 << false << 0 << 0 << plain << alone;
    // Text that already has paragraph tags gets the sentence as a paragraph of its own instead of
    // line breaks.
    QTest::newRow("paragraphs get a paragraph")
        << note << 0 << 0 << false << 0 << 0 << QStringLiteral("<p>Sing it.</p>")
        << QStringLiteral("<p>Sing it.</p><p>A pitch reference will be played.</p>");
}

void TstGenericDrillPrePlay::recordingSentences()
{
    QFETCH(int, startingType);
    QFETCH(int, countIn);
    QFETCH(int, recordType);
    QFETCH(bool, playMetronome);
    QFETCH(int, recordOptions);
    QFETCH(int, playOptions);
    QFETCH(QString, instructions);
    QFETCH(QString, expected);

    TContentQuestionPtr question = recordQuestion(recordType, countIn, startingType, false);
    // Replaces the default text of the fixture's question, so the expected strings do not depend
    // on the question number.
    question->instructions.setText(instructions);
    question->playMetronome = playMetronome;
    question->recordOptions = recordOptions;
    DrillRun run(question->questionNum);
    // Must come before generateQuestion(), which reads the course entry's options while it builds
    // the sentences.
    run.drill.entryPlayOptions = playOptions;
    // An empty string means success; any other return value is the error text.
    QCOMPARE(run.engine->generateQuestion(), QString());
    QCOMPARE(run.engine->state.instructions, expected);
}

void TstGenericDrillPrePlay::recordParams_data()
{
    QTest::addColumn<int>("recordType");
    QTest::addColumn<bool>("plays");
    QTest::addColumn<int>("recordOptions");
    QTest::addColumn<int>("playOptions");
    QTest::addColumn<bool>("review");
    QTest::addColumn<bool>("playBefore");
    QTest::addColumn<bool>("metronome");

    // The last three values are the expected review, play-before and metronome flags.
    QTest::newRow("playing before recording") << 1 << true << RecordPlayBefore << 0 << false << true << false;
    QTest::newRow("review allowed") << 2 << true << RecordPlayBefore << OptionReview << true << true << false;
    // The bit asks for playing before, but the question has no play notation, so the flag stays
    // off.
    QTest::newRow("nothing to play before") << 0 << false << RecordPlayBefore << 0 << false << false << false;
    QTest::newRow("playing before refused")
        << 1 << true << RecordPlayBefore << OptionNoPlayBefore << false << false << false;
    QTest::newRow("metronome while recording") << 0 << false << RecordMetronome << 0 << false << false << true;
    QTest::newRow("metronome refused") << 0 << false << RecordMetronome << OptionNoMetronome << false << false << false;
}

void TstGenericDrillPrePlay::recordParams()
{
    QFETCH(int, recordType);
    QFETCH(bool, plays);
    QFETCH(int, recordOptions);
    QFETCH(int, playOptions);
    QFETCH(bool, review);
    QFETCH(bool, playBefore);
    QFETCH(bool, metronome);

    TContentQuestionPtr question = recordQuestion(recordType, 0, TContentQuestion::StartingNone, plays);
    question->recordOptions = recordOptions;
    DrillRun run(question->questionNum);
    run.drill.entryPlayOptions = playOptions;
    QCOMPARE(run.engine->generateQuestion(), QString());
    // Refers into the engine's state, so it is good for as long as run exists.
    const TDrill::RecordParams &params = run.engine->state.recordParams;
    QCOMPARE(int(params.drillType), recordType);
    QCOMPARE(params.allowReview, review);
    QCOMPARE(params.allowPlayBeforeRecording, playBefore);
    QCOMPARE(params.playMetronomeWhileRecording, metronome);
}

// Pre-play

void TstGenericDrillPrePlay::recordingMarker_data()
{
    QTest::addColumn<int>("recordType");
    QTest::addColumn<int>("countIn");
    QTest::addColumn<int>("startingType");
    QTest::addColumn<bool>("plays");
    QTest::addColumn<int>("recordOptions");
    QTest::addColumn<int>("playOptions");
    // Names the file that must hold the marker; an empty text means that neither may have one.
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("tick");
    QTest::addColumn<bool>("atOnce");

    const int none = TContentQuestion::StartingNone;
    const int note = TContentQuestion::StartingNote;
    // A pitch reference is a half note and a half rest.
    const int reference = 1024;

    // Recording during playback puts the marker into the played file itself, ahead of the
    // count-in.
    QTest::newRow("while playing, at the start of the count-in")
        << 1 << 2 << none << true << 0 << 0 << QStringLiteral("play") << 0 << false;
    // The reference takes 512 ticks of note and 512 of rest, so the marker falls at 1024, where
    // the count-in starts.
    QTest::newRow("while playing, after the pitch reference")
        << 1 << 2 << note << true << 0 << 0 << QStringLiteral("play") << reference << true;
    QTest::newRow("while playing, no count-in") << 1 << 0 << none << true << 0 << 0 << QStringLiteral("play") << 0
                                                << false;
    // Nothing is recorded while the file plays, so neither file carries a marker, although there
    // is a pitch reference and a count-in.
    QTest::newRow("after playing, none") << 2 << 2 << note << true << 0 << 0 << QString() << 0 << true;
    QTest::newRow("without playing, at the start of the count-in")
        << 0 << 2 << none << false << 0 << 0 << QStringLiteral("prePlay") << 0 << true;
    QTest::newRow("without playing, after the pitch reference")
        << 0 << 0 << note << false << 0 << 0 << QStringLiteral("prePlay") << reference << true;
    // The marker stands before the count-in: it is expected at 1024 and not at 1024 + 2048, so the
    // count-in falls inside the recording.
    QTest::newRow("without playing, pitch reference then count-in")
        << 0 << 2 << note << false << 0 << 0 << QStringLiteral("prePlay") << reference << true;
    // With nothing to hear, a pre-play file is still expected, because it has to carry the marker.
    QTest::newRow("without playing, nothing before")
        << 0 << 0 << none << false << 0 << 0 << QStringLiteral("prePlay") << 0 << false;
    // The question asks for no count-in, but the recording metronome brings one to preview:
    // recordingMarker expects its four clicks.
    QTest::newRow("without playing, count-in of the recording metronome")
        << 0 << 0 << none << false << RecordMetronome << OptionPreviewTempo << QStringLiteral("prePlay") << 0
        << false;
}

void TstGenericDrillPrePlay::recordingMarker()
{
    QFETCH(int, recordType);
    QFETCH(int, countIn);
    QFETCH(int, startingType);
    QFETCH(bool, plays);
    QFETCH(int, recordOptions);
    QFETCH(int, playOptions);
    QFETCH(QString, where);
    QFETCH(int, tick);
    QFETCH(bool, atOnce);

    TContentQuestionPtr question = recordQuestion(recordType, countIn, startingType, plays);
    question->recordOptions = recordOptions;
    DrillRun run(question->questionNum);
    run.drill.entryPlayOptions = playOptions;
    QCOMPARE(run.engine->generateQuestion(), QString());

    // Either pointer may be null here; markerTicks then returns an empty list.
    const QList<int> inPlay = markerTicks(run.engine->playSMF.data());
    const QList<int> inPrePlay = markerTicks(run.engine->prePlaySMF.data());
    // Both files are compared in every row, so a marker in the wrong file or a second one in the
    // right file fails.
    QCOMPARE(inPlay, where == QLatin1String("play") ? QList<int>{tick} : QList<int>());
    QCOMPARE(inPrePlay, where == QLatin1String("prePlay") ? QList<int>{tick} : QList<int>());
    QCOMPARE(run.engine->state.prePlayNoDelay, atOnce);
    if (plays) {
        // The music follows the pitch reference and the count-in.
        const int music = run.engine->playSMF->contentStartTick();
        const int reference = startingType == TContentQuestion::StartingNone ? 0 : 1024;
        // A pitch reference with two bars of count-in puts the music at 1024 + 2048 = 3072.
        QCOMPARE(music, reference + countIn * 1024);
    }
    if (playOptions & OptionPreviewTempo) {
        QVERIFY(run.engine->previewTempoSMF);
        QCOMPARE(run.engine->previewTempoSMF->noteOnTicks(TSMF::CountInTrack).size(), 4);
    }
}

void TstGenericDrillPrePlay::playerReportsRecordingMarker()
{
    // Recording during playback with two bars of count-in and no pitch reference, so the marker is
    // at tick 0 and must show up at once.
    TContentQuestionPtr question = recordQuestion(1, 2, TContentQuestion::StartingNone, true);
    DrillRun run(question->questionNum);
    QCOMPARE(run.engine->generateQuestion(), QString());
    const QSharedPointer<TSMF> play = run.engine->playSMF;
    QVERIFY(play);

    SteppedPlayer stepped;
    // Has to exist before playSMF is called, or a callback sent at the start would be missed.
    QSignalSpy callbacks(&stepped.player, &TMidiPlay::MidiCallback);
    stepped.player.playSMF(*play, true, true, 0);
    QVERIFY(stepped.player.isPlaying());
    stepped.stepMsecs(200);

    QList<int> markers;
    // Callbacks with -1 as second argument are passed over; what remains must be the marker number
    // 1, reported exactly once. The const view keeps the loop from detaching the list.
    for (const QList<QVariant> &callback : std::as_const(callbacks)) {
        if (callback.at(1).toInt() != -1)
            markers.append(callback.at(1).toInt());
    }
    QCOMPARE(markers, QList<int>{1});
    for (const QList<QVariant> &callback : std::as_const(callbacks)) {
        if (callback.at(1).toInt() == 1)
            QCOMPARE(callback.at(0).toInt(), 0);
    }
    // The count-in has begun with it.
    bool clicked = false;
    // Looks for a note-on with a velocity above zero in the third byte, since MIDI treats a
    // note-on with velocity 0 as a note-off. The channel bits are masked out.
    for (const quint32 message : stepped.output.shortMessages())
        clicked = clicked || ((message & 0xF0) == 0x90 && (message >> 16) > 0);
    QVERIFY(clicked);
}

void TstGenericDrillPrePlay::pitchReference_data()
{
    // The meaning of tonality depends on the starting type. For a chord, 1 is major and 2 minor;
    // for a cadence, 0 to 3 are V-I, V-i, V7-I and V7-i.
    QTest::addColumn<int>("tonic");
    QTest::addColumn<int>("startingType");
    QTest::addColumn<int>("tonality");
    QTest::addColumn<int>("keyTonic");
    QTest::addColumn<bool>("keyMinor");
    QTest::addColumn<QStringList>("chords");

    using namespace TNoteNameNS;
    const int chord = TContentQuestion::StartingChord;
    const int cadence = TContentQuestion::StartingCadence;
    const int note = TContentQuestion::StartingNote;

    QTest::newRow("C major chord") << int(nnC) << chord << 1 << int(nnC) << false << QStringList{"C E G"};
    // D sharp major would need nine sharps, more than a key signature holds, so the key with the
    // same sound is expected. D sharp minor needs six and keeps its name in the next row.
    QTest::newRow("D sharp major chord sounds E flat major")
        << int(nnDsh) << chord << 1 << int(nnEfl) << false << QStringList{"Eb G Bb"};
    QTest::newRow("D sharp minor chord") << int(nnDsh) << chord << 2 << int(nnDsh) << true << QStringList{"D# F# A#"};
    QTest::newRow("D flat minor chord sounds C sharp minor")
        << int(nnDfl) << chord << 2 << int(nnCsh) << true << QStringList{"C# E G#"};
    QTest::newRow("D flat major chord") << int(nnDfl) << chord << 1 << int(nnDfl) << false << QStringList{"Db F Ab"};
    QTest::newRow("E sharp major chord sounds F major")
        << int(nnEsh) << chord << 1 << int(nnF) << false << QStringList{"F A C"};
    QTest::newRow("E sharp minor chord sounds F minor")
        << int(nnEsh) << chord << 2 << int(nnF) << true << QStringList{"F Ab C"};
    // The tonic chord that ends a cadence comes without its fifth: Eb G here, and the same in the
    // other cadence rows.
    QTest::newRow("D sharp V-I sounds E flat major")
        << int(nnDsh) << cadence << 0 << int(nnEfl) << false << QStringList{"Bb D F", "Eb G"};
    QTest::newRow("D flat V-i sounds C sharp minor")
        << int(nnDfl) << cadence << 1 << int(nnCsh) << true << QStringList{"G# B# D#", "C# E"};
    // The dominant is expected as a plain triad, C E G without the seventh, so V7 sounds like V.
    QTest::newRow("E sharp V7-I sounds F major")
        << int(nnEsh) << cadence << 2 << int(nnF) << false << QStringList{"C E G", "F A"};
    QTest::newRow("V7-i chooses the tonality only")
        << int(nnC) << cadence << 3 << int(nnC) << true << QStringList{"G B D", "C Eb"};
    // For a single note the tonality value does not pick the mode: D sharp with 1 gives a minor
    // key, while G with 2 gives a major one.
    QTest::newRow("D sharp tonic note") << int(nnDsh) << note << 1 << int(nnDsh) << true << QStringList{"D#"};
    QTest::newRow("G tonic note") << int(nnG) << note << 2 << int(nnG) << false << QStringList{"G"};
    QTest::newRow("E sharp tonic note sounds F") << int(nnEsh) << note << 1 << int(nnF) << false << QStringList{"F"};
    // F flat major would need eight flats, so E major takes its place.
    QTest::newRow("F flat tonic note sounds E") << int(nnFfl) << note << 2 << int(nnE) << false << QStringList{"E"};
}

void TstGenericDrillPrePlay::pitchReference()
{
    QFETCH(int, tonic);
    QFETCH(int, startingType);
    QFETCH(int, tonality);
    QFETCH(int, keyTonic);
    QFETCH(bool, keyMinor);
    QFETCH(QStringList, chords);

    const TKey expected = TKey::fromTonic(keyMinor ? TTonalityNS::tonMinor : TTonalityNS::tonMajor, keyTonic);
    // Catches a row that names a tonic without a usable key, before it is compared with the
    // engine's answer.
    QVERIFY(expected.isValid());
    QCOMPARE(TGenericDrillInfo::pitchReferenceKey(startingType, tonality, tonic), expected);

    // A question without a play notation, so the reference goes into prePlaySMF instead of in
    // front of the music.
    TContentQuestionPtr question = addQuestion(Q::Presentation);
    question->startingType = startingType;
    question->startingTonality = tonality;
    question->startingTonic = tonic;
    DrillRun run(question->questionNum);
    run.drill.entryPlayOptions = OptionPreviewStart;
    QCOMPARE(run.engine->generateQuestion(), QString());
    const QSharedPointer<TSMF> prePlay = run.engine->prePlaySMF;
    QVERIFY(prePlay);
    QCOMPARE(chordsOf(*prePlay), chordsFromNames(chords));
    QVERIFY(run.engine->state.prePlayNoDelay);
    QVERIFY(run.engine->state.replayEnabled);
    // The preview sounds the same without the closing rest.
    const QSharedPointer<TSMF> preview = run.engine->previewStartSMF;
    QVERIFY(preview);
    QCOMPARE(chordsOf(*preview), chordsFromNames(chords));
    // The missing half rest is 512 ticks, and the difference is the same for a note, a chord and a
    // cadence.
    QCOMPARE(prePlay->lastEventTick() - preview->lastEventTick(), 512);
}

void TstGenericDrillPrePlay::countInPlacement_data()
{
    QTest::addColumn<int>("playOptions");
    QTest::addColumn<int>("playClicks");
    QTest::addColumn<int>("previewClicks");
    QTest::addColumn<int>("musicStart");
    QTest::addColumn<bool>("reference");

    // 1024 ticks of pitch reference and two bars of count-in put the music at 3072, with eight
    // clicks in between.
    QTest::newRow("pitch reference, count-in, music") << 0 << 8 << 0 << 1024 + 2048 << true;
    // The clicks move to the tempo preview, and the music follows the pitch reference directly at
    // 1024.
    QTest::newRow("no count-in, its tempo offered")
        << (OptionNoCountIn | OptionPreviewTempo) << 0 << 8 << 1024 << true;
    QTest::newRow("neither count-in nor pitch reference")
        << (OptionNoCountIn | OptionNoPitchReference) << 0 << 0 << 0 << false;
}

void TstGenericDrillPrePlay::countInPlacement()
{
    QFETCH(int, playOptions);
    QFETCH(int, playClicks);
    QFETCH(int, previewClicks);
    QFETCH(int, musicStart);
    QFETCH(bool, reference);

    TContentQuestionPtr question = addQuestion(Q::Presentation, {{U::NotationPlay, mOnePart}});
    question->promptPlayType = U::NotationPlay;
    question->countinBars = 2;
    question->startingType = TContentQuestion::StartingNote;
    DrillRun run(question->questionNum);
    run.drill.entryPlayOptions = playOptions;
    QCOMPARE(run.engine->generateQuestion(), QString());

    // With a play notation everything goes in front of it; nothing is left to play before.
    QVERIFY(!run.engine->prePlaySMF);
    const QSharedPointer<TSMF> play = run.engine->playSMF;
    QCOMPARE(play->noteOnTicks(TSMF::CountInTrack).size(), playClicks);
    // The list is empty in rows without clicks, and first() must not be called then. In the first
    // row the click is due at 3072 - 2048 = 1024, just as the reference ends.
    if (playClicks > 0)
        QCOMPARE(play->noteOnTicks(TSMF::CountInTrack).first(), musicStart - 2048);
    QCOMPARE(play->contentStartTick(), musicStart);
    // The tonic of the pitch reference sounds first, on the music's own track.
    QCOMPARE(play->noteOnTicks(1).size(), reference ? 9 : 8);
    const QSharedPointer<TSMF> preview = run.engine->previewTempoSMF;
    // A missing preview counts as zero clicks, so a row expecting 0 accepts either no file or a
    // file without them.
    QCOMPARE(preview ? int(preview->noteOnTicks(TSMF::CountInTrack).size()) : 0, previewClicks);
}

void TstGenericDrillPrePlay::startingNotationBeforeCountIn()
{
    TContentQuestionPtr question =
        addQuestion(Q::Presentation, {{U::NotationStarting, mOnePart}, {U::DrillAudio, mWave}});
    // The prompt is audio and not notation, so there is no notation file to put the start in front
    // of; the starting notation and the count-in go into prePlaySMF.
    question->promptPlayType = U::DrillAudio;
    question->startingType = TContentQuestion::StartingNotation;
    question->countinBars = 1;
    question->countinTimeSig = 20; // not taken: the count-in follows the starting notation's metre
    DrillRun run(question->questionNum);
    QCOMPARE(run.engine->generateQuestion(), QString());
    const QSharedPointer<TSMF> prePlay = run.engine->prePlaySMF;
    QVERIFY(prePlay);
    const QList<int> start = prePlay->noteOnTicks(1);
    QCOMPARE(start.size(), 8);
    QCOMPARE(start.first(), 0);
    // The starting notation fills two bars, so the clicks begin at 2048 and follow at every
    // quarter note of 256 ticks.
    QCOMPARE(prePlay->noteOnTicks(TSMF::CountInTrack), QList<int>({2048, 2304, 2560, 2816}));
    QCOMPARE(prePlay->timeSig(), 8);
    QVERIFY(run.engine->state.prePlayNoDelay);
}

void TstGenericDrillPrePlay::countInTempo_data()
{
    QTest::addColumn<int>("overrideTempo");
    // Zero means that playTempoOverride is left as the fixture set it.
    QTest::newRow("the notation's tempo") << 0;
    QTest::newRow("the question's tempo") << 132;
}

void TstGenericDrillPrePlay::countInTempo()
{
    QFETCH(int, overrideTempo);

    TContentQuestionPtr question = addQuestion(Q::Presentation, {{U::NotationPlay, mOnePart}});
    question->promptPlayType = U::NotationPlay;
    question->countinBars = 2;
    question->countinTempo = 50; // not taken: the count-in copies the played notation
    if (overrideTempo > 0)
        question->playTempoOverride = overrideTempo;
    DrillRun run(question->questionNum);
    run.drill.entryPlayOptions = OptionPreviewTempo;
    QCOMPARE(run.engine->generateQuestion(), QString());
    const QSharedPointer<TSMF> play = run.engine->playSMF;
    const QSharedPointer<TSMF> preview = run.engine->previewTempoSMF;
    QVERIFY(play && preview);
    // Without an override the exact tempo is the notation's own business; the test asks that there
    // is one and that it is not the 50 set on the question.
    if (overrideTempo > 0)
        QCOMPARE(play->tempo(), overrideTempo);
    else
        QVERIFY(play->tempo() > 0 && play->tempo() != 50);
    // Count-in and music share one tempo: the count-in states none of its own.
    QCOMPARE(preview->tempo(), play->tempo());
    // A tempo event on the count-in track would also govern the music after it, as tempo changes
    // in a MIDI file apply to all tracks.
    QCOMPARE(eventsOnTrack(*play, TSMF::CountInTrack, TSMF::Tempo), 0);
    // Makes sure that the count-in is really there, since the check for tempo events would also
    // pass on an empty track.
    QCOMPARE(play->noteOnTicks(TSMF::CountInTrack).size(), 8);
}

void TstGenericDrillPrePlay::recordingWithoutMetronome_data()
{
    QTest::addColumn<int>("playOptions");
    QTest::addColumn<bool>("secondFile");
    QTest::newRow("metronome kept") << 0 << false;
    QTest::newRow("metronome refused") << OptionNoMetronome << true;
}

void TstGenericDrillPrePlay::recordingWithoutMetronome()
{
    QFETCH(int, playOptions);
    QFETCH(bool, secondFile);

    TContentQuestionPtr question = recordQuestion(1, 0, TContentQuestion::StartingNone, true);
    // Set in both rows, so they differ in the course entry's options alone.
    question->playMetronome = true;
    DrillRun run(question->questionNum);
    run.drill.entryPlayOptions = playOptions;
    QCOMPARE(run.engine->generateQuestion(), QString());
    const QSharedPointer<TSMF> play = run.engine->playSMF;
    // The first file keeps the metronome even when the course entry refuses it; the refusal shows
    // in the extra file.
    QVERIFY(play->noteOnTicks(TSMF::MetronomeTrack).size() > 0);
    QCOMPARE(bool(run.engine->playSMF2), secondFile);
    if (secondFile) {
        QCOMPARE(run.engine->playSMF2->noteOnTicks(TSMF::MetronomeTrack).size(), 0);
        // Same notes at the same ticks, so the two files differ in the metronome and not in the
        // music.
        QCOMPARE(run.engine->playSMF2->noteOnTicks(1), play->noteOnTicks(1));
        // The second file needs the marker as well, since it too is made for a question recorded
        // during playback.
        QCOMPARE(markerTicks(run.engine->playSMF2.data()), QList<int>{0});
    }
}

// Supplies main(). The moc include after it is needed because a class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_MAIN(TstGenericDrillPrePlay)
#include "tst_generic_drill_pre_play.moc"
