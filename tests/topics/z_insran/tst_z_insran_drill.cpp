/*
 * Drives the instrument range drill without its form. A level gives range type flags and
 * instruments, generateQuestion draws an instrument and range type and places the correct range
 * among four bars, and fillQuestion then turns these into a score and the assessor's stored
 * choices. The assessor later marks an answer from the measures selected in its score. Tests read
 * the drill's public fields after each step, so the order level, question, record, answer matters.
 * Seeding the shared random generator makes the draws repeatable.
 */
#include "content/music/direction.h"
#include "content/music/interval.h"
#include "content/music/interval_name.h"
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/model/notation_select_mode.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "packaged_test_database.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_insran/z_insran_assessor.h"
#include "topics/z_insran/z_insran_drill.h"
#include "topics/z_insran/z_insran_level.h"
#include "z_insran_fixture.h"

#include <QtCore/QSet>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>

namespace {

// The assessor's stored form read back into a fresh assessor.
bool insRanRoundTrip(const TZInsRanAssessor &stored, TZInsRanAssessor &restored)
{
    // Anything but a JSON object ends the round trip here, and the second assessor is then left as
    // it was.
    const QJsonValue json = qobjectToJson(&stored, jsonExcludedNames());
    return json.isObject() && qobjectFromJson(json, &restored);
}

// Whether the range is the correct one with one end, or both ends together, moved by a
// perfect fourth, fifth or octave.
bool insRanIsMovedFrom(const TPitchRange &range, const TPitchRange &correct)
{
    for (const int interval : {TIntervalNameNS::intPer4, TIntervalNameNS::intPer5, TIntervalNameNS::intPer8}) {
        // Three intervals, two directions and three shapes give 18 candidates. When both ends
        // move, they move by the same interval in the same direction. C4-G6 moved up a fifth gives
        // C4-D7, G4-G6 or G4-D7.
        for (const int direction : {int(TDirectionNS::dirUp), int(TDirectionNS::dirDown)}) {
            const TPitch high = pitchAtInterval(correct.high, interval, direction);
            const TPitch low = pitchAtInterval(correct.low, interval, direction);
            if (range == TPitchRange(correct.low, high) || range == TPitchRange(low, correct.high)
                || range == TPitchRange(low, high))
                return true;
        }
    }
    return false;
}

// The notes the sound plays, in order.
QList<int> insRanPlayedNotes(const TSMF &smf)
{
    QList<int> notes;
    for (const TSMF::Event &event : smf.events()) {
        // A note-on with velocity 0 is a note-off in MIDI, so it is skipped. The velocity sits in
        // the bits from 16 and the note number in those from 8: 0x643C90 gives velocity 100 and
        // note 60.
        if (event.type == TSMF::NoteOn && ((event.message >> 16) & 0x7F) > 0)
            notes.append(int((event.message >> 8) & 0x7F));
    }
    return notes;
}

// The note of the bar's first event, as text.
QString insRanBarNote(const TNotationScore &score, int part, int bar)
{
    const TNotationMeasure *measure = score.Part(part)->MeasureAt(bar);
    // A missing measure, voice, event or note ends in "-", so a comparison fails with a readable
    // text instead of a null access.
    const TNotationVoice *voice = measure ? measure->VoiceAt(0) : nullptr;
    if (!voice || voice->Count() == 0 || voice->Event(0)->NoteCount() == 0)
        return QStringLiteral("-");
    // Reads only the first note of the first event, which is enough for bars that hold a single
    // note.
    const TNotationNote *note = voice->Event(0)->Note(0);
    return TPitch(TNoteName(note->noteName), note->octave).toString();
}

QString insRanPlain(const QString &html)
{
    // Renders the text as a label would: an escaped angle bracket comes back as the bracket
    // itself, while a real tag disappears from the result.
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

} // namespace

// Each test builds its own level and drill; what they share is the instrument catalogue, the
// database object and the random generator, which is why tests that depend on draws seed it first.
class TstZInsRanDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void distractorsKeepTheRules();
    void rangeTypeFollowsTheFlags_data();
    void rangeTypeFollowsTheFlags();
    void wording_data();
    void wording();
    void recordTextsAreEscaped();
    void instrumentWithoutCompleteRangeIsNeverAsked();
    void generationErrors_data();
    void generationErrors();
    void distractorDrawsAreBounded();
    void questionRecord();
    void answerCheck();
    void storedAnswerMarkedAsTheDrill_data();
    void storedAnswerMarkedAsTheDrill();
    void storedDataRefused_data();
    void storedDataRefused();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("insrandrill")};
};

void TstZInsRanDrill::initTestCase()
{
    // The catalogue must be loaded before any test picks supplied instruments by number, and a
    // failure here keeps Qt Test from running the tests.
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

// Over a sweep of seeds on every supplied instrument with ranges, the four bars are valid
// and pairwise different, the correct one is the asked range at any of the four positions,
// and each other one moves the correct range by one of the three intervals.
void TstZInsRanDrill::distractorsKeepTheRules()
{
    TZInsRanLevel level;
    // The first flag is the comfortable range, the second the professional one.
    level.rangeTypes = {true, true};
    TInstrumentData::instance().instruments.withRanges(level.instruments.instruments);
    // Guards the sweep itself: with few or no instruments loaded, the checks below would prove
    // little.
    QVERIFY(level.instruments.instruments.size() > 20);
    TZInsRanDrill drill(nullptr, nullptr);
    // The drill receives the level's address. The level is declared first and so is destroyed
    // after the drill.
    drill.setSingleLevel(&level, {});
    QSet<int> positions;
    QSet<int> asked;
    // Seeding on each pass lets the failure text name the seed that produced the bad bar.
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        QVERIFY(drill.instrument && drill.keyRange);
        positions.insert(drill.correctIndex);
        asked.insert(drill.instrument->number);
        // Worked out again from the key range instead of taken from the choices, so that the bar
        // at correctIndex is checked against an independent value.
        const TPitchRange correct = drill.keyRange->pitchRange(drill.professional);
        QCOMPARE(insRanRangeText(drill.choices.at(std::size_t(drill.correctIndex))), insRanRangeText(correct));
        for (int i = 0; i < TZInsRanDrill::ChoiceCount; ++i) {
            const TPitchRange &range = drill.choices.at(std::size_t(i));
            const QString context =
                QStringLiteral("seed %1 bar %2: %3").arg(seed).arg(i).arg(insRanRangeText(range));
            QVERIFY2(range.isValid(), qPrintable(context));
            // Compares each bar with the earlier ones only, which covers the six pairs of four
            // bars once each.
            for (int j = 0; j < i; ++j)
                QVERIFY2(!(range == drill.choices.at(std::size_t(j))), qPrintable(context));
            if (i != drill.correctIndex)
                QVERIFY2(insRanIsMovedFrom(range, correct), qPrintable(context));
        }
    }
    // Shows that no position is left out over the sweep. The next line does the same for
    // instruments, and relies on their numbers being distinct.
    QCOMPARE(positions, (QSet<int>{0, 1, 2, 3}));
    QCOMPARE(asked.size(), level.instruments.instruments.size());
}

void TstZInsRanDrill::rangeTypeFollowsTheFlags_data()
{
    QTest::addColumn<bool>("comfortable");
    QTest::addColumn<bool>("professional");

    QTest::newRow("comfortable only") << true << false;
    QTest::newRow("professional only") << false << true;
    QTest::newRow("both") << true << true;
}

// One flag always asks its type; both ask each type about as often.
void TstZInsRanDrill::rangeTypeFollowsTheFlags()
{
    QFETCH(bool, comfortable);
    QFETCH(bool, professional);
    TZInsRanLevel level;
    level.rangeTypes = {comfortable, professional};
    // The type words are looked for in each question below, so these instruments need comfortable
    // and professional ranges that differ; equal ranges drop the words from the text.
    level.instruments.instruments = insRanInstruments({1, 8});
    TZInsRanDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // A fixed seed keeps the count the same from run to run, so the loose limits for both types
    // cannot fail by chance.
    TRandom::seed(5);
    constexpr int Questions = 400;
    int professionalCount = 0;
    for (int i = 0; i < Questions; ++i) {
        QCOMPARE(drill.generateQuestion(), QString());
        professionalCount += drill.professional ? 1 : 0;
        QVERIFY(drill.questionText.contains(drill.professional ? QStringLiteral("PROFESSIONAL")
                                                               : QStringLiteral("COMFORTABLE or NORMAL")));
    }
    if (!comfortable)
        QCOMPARE(professionalCount, Questions);
    else if (!professional)
        QCOMPARE(professionalCount, 0);
    else
        QVERIFY2(professionalCount > Questions / 3 && professionalCount < 2 * Questions / 3,
                 qPrintable(QString::number(professionalCount)));
}

void TstZInsRanDrill::wording_data()
{
    // Only the end of the professional range varies. The comfortable range is C3 to G5 and both
    // start at C3, so "G5" makes the two equal.
    QTest::addColumn<QString>("proFinish");
    QTest::addColumn<bool>("professional");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("label");

    QTest::newRow("professional") << "C6" << true
                                  << "Select the bar that shows the PROFESSIONAL range of the Lute in C."
                                  << "PROFESSIONAL range of the Lute in C:";
    QTest::newRow("comfortable") << "C6" << false
                                 << "Select the bar that shows the COMFORTABLE or NORMAL range of the Lute in C."
                                 << "COMFORTABLE or NORMAL range of the Lute in C:";
    // With equal ranges the type drawn must leave no trace in the texts, so this row and the next
    // expect the same wording.
    QTest::newRow("equal ranges, professional drawn") << "G5" << true
                                                      << "Select the bar that shows the range of the Lute in C."
                                                      << "range of the Lute in C:";
    QTest::newRow("equal ranges, comfortable drawn") << "G5" << false
                                                     << "Select the bar that shows the range of the Lute in C."
                                                     << "range of the Lute in C:";
}

// The question and the label name the range type, unless both ranges are the same; a
// wrong answer's feedback is the label.
void TstZInsRanDrill::wording()
{
    QFETCH(QString, proFinish);
    QFETCH(bool, professional);
    QFETCH(QString, question);
    QFETCH(QString, label);
    TZInsRanLevel level;
    // Sets exactly one flag, so the type is fixed by the row and not by the seed.
    level.rangeTypes = {!professional, professional};
    // The made instrument takes the start and finish of its comfortable range first, then those of
    // the professional one.
    level.instruments.instruments = {insRanMadeInstrument(900, QStringLiteral("Lute"), QStringLiteral("C3"),
                                                          QStringLiteral("G5"), QStringLiteral("C3"), proFinish)};
    TZInsRanDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(2);
    QCOMPARE(drill.generateQuestion(), QString());
    QCOMPARE(drill.professional, professional);
    QCOMPARE(drill.questionText, question);
    QCOMPARE(drill.rangeLabel, label);
    // Range texts read one octave higher as pitches: C3 becomes C4 and G5 becomes G6, hence
    // "C4-G6" for the comfortable range.
    QCOMPARE(insRanRangeText(drill.choices.at(std::size_t(drill.correctIndex))),
             professional ? QStringLiteral("C4-%1").arg(TInstrumentKeyRange::parseRangeText(proFinish).toString())
                          : QStringLiteral("C4-G6"));
    // Picks the following bar and wraps round, so the index stays in range and is wrong for any
    // correct one: 3 gives 0.
    drill.answerIndex = (drill.correctIndex + 1) % TZInsRanDrill::ChoiceCount;
    QCOMPARE(drill.isAnswerCorrect(), label);
    drill.answerIndex = drill.correctIndex;
    // An empty text means that the answer is right.
    QCOMPARE(drill.isAnswerCorrect(), QString());
    // The info text counts bars from 1, so index 2 reads "correct answer = 3".
    QCOMPARE(drill.drillInfo(), QStringLiteral("correct answer = %1").arg(drill.correctIndex + 1));
}

// A name holding markup fills the texts escaped, so that they show as written.
void TstZInsRanDrill::recordTextsAreEscaped()
{
    const QString name = QStringLiteral("<b>Horn</b> & Co");
    TZInsRanLevel level;
    level.rangeTypes = {false, true};
    level.instruments.instruments = {insRanMadeInstrument(901, name, QStringLiteral("C3"), QStringLiteral("G5"),
                                                          QStringLiteral("A2"), QStringLiteral("C6"))};
    TZInsRanDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    QCOMPARE(drill.generateQuestion(), QString());
    QVERIFY(!drill.questionText.contains(QStringLiteral("<b>")));
    // Completes the check above, which a name stripped of its tags would also pass: here the
    // rendered sentence must show the whole name, brackets and ampersand included.
    QCOMPARE(insRanPlain(drill.questionText),
             QStringLiteral("Select the bar that shows the PROFESSIONAL range of the <b>Horn</b> & Co in C."));
    // A wrong answer is needed to get the label back, so that its escaping is tested as well.
    drill.answerIndex = (drill.correctIndex + 1) % TZInsRanDrill::ChoiceCount;
    QCOMPARE(insRanPlain(drill.isAnswerCorrect()), QStringLiteral("PROFESSIONAL range of the <b>Horn</b> & Co in C:"));
}

// Of two instruments only the one with a complete key range is ever asked.
void TstZInsRanDrill::instrumentWithoutCompleteRangeIsNeverAsked()
{
    TZInsRanLevel level;
    level.rangeTypes = {true, true};
    // The first instrument lacks only the end of its comfortable range; its professional range is
    // complete and that flag is on. It must still be left out, so one missing end rules out the
    // whole key range.
    level.instruments.instruments = {
        insRanMadeInstrument(902, QStringLiteral("Half"), QStringLiteral("C3"), QString(), QStringLiteral("C3"),
                             QStringLiteral("C6")),
        insRanMadeInstrument(903, QStringLiteral("Whole"), QStringLiteral("C3"), QStringLiteral("G5"),
                             QStringLiteral("C3"), QStringLiteral("C6"))};
    TZInsRanDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(9);
    // If both instruments could be drawn with even odds, 50 draws without number 902 would be
    // practically impossible.
    for (int i = 0; i < 50; ++i) {
        QCOMPARE(drill.generateQuestion(), QString());
        QCOMPARE(drill.instrument->number, 903);
    }
}

void TstZInsRanDrill::generationErrors_data()
{
    QTest::addColumn<QString>("regStart");
    QTest::addColumn<QString>("message");

    // An empty start makes the key range incomplete, so the only instrument is dropped before the
    // draw and the list is empty.
    QTest::newRow("no complete range") << "" << "TZInsRanDrill.generateQuestion: Available list is empty";
    // A start that is present but unreadable counts as complete, so the instrument is drawn and
    // fails later, when its range is tested. The same holds for the start above the finish in the
    // next row.
    QTest::newRow("range text that names no note")
        << "H3" << "The comfortable range of the Oud in C is not a valid range.";
    QTest::newRow("start above the finish") << "C9" << "The comfortable range of the Oud in C is not a valid range.";
}

// A level whose instruments cannot be asked, and a range that leaves no valid bar to move
// to, end with a text instead of a question, after a bounded number of draws.
void TstZInsRanDrill::generationErrors()
{
    QFETCH(QString, regStart);
    QFETCH(QString, message);
    TZInsRanLevel level;
    // With only the comfortable flag set, the sound professional range of C3 to C6 cannot be drawn
    // in place of the faulty one.
    level.rangeTypes = {true, false};
    level.instruments.instruments = {insRanMadeInstrument(904, QStringLiteral("Oud"), regStart, QStringLiteral("G5"),
                                                          QStringLiteral("C3"), QStringLiteral("C6"))};
    TZInsRanDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    QCOMPARE(drill.generateQuestion(), message);
    // After a failure the drill holds no instrument, a correct index of -1 and no question text,
    // so nothing half made can be shown.
    QVERIFY(!drill.instrument);
    QCOMPARE(drill.correctIndex, -1);
    QVERIFY(drill.questionText.isEmpty());
}

// A correct range that no move can make valid (its low end six octaves above its high one)
// ends the draws after their limit instead of drawing forever.
void TstZInsRanDrill::distractorDrawsAreBounded()
{
    TZInsRanDrill drill(nullptr, nullptr);
    // chooseDistractors works around an existing answer, so the test sets the correct index and
    // its bar itself, as there is no generated question here.
    drill.correctIndex = 1;
    // The low end lies six octaves above the high end. Moving one end closes at most one octave
    // and moving both closes none, so at least five octaves remain and no draw is valid.
    drill.choices[1] = TPitchRange(TInstrumentKeyRange::parseRangeText(QStringLiteral("C8")),
                                   TInstrumentKeyRange::parseRangeText(QStringLiteral("C2")));
    TRandom::seed(6);
    // Without a limit on the draws this call would hang rather than fail.
    QVERIFY(!drill.chooseDistractors());

    // The same drill places three valid bars around a range that can move.
    drill.choices[1] = TPitchRange(TInstrumentKeyRange::parseRangeText(QStringLiteral("C2")),
                                   TInstrumentKeyRange::parseRangeText(QStringLiteral("C8")));
    // Runs on the same drill, so the failed attempt must not get in the way. This range is six
    // octaves wide, and even an octave taken off one end leaves it valid.
    QVERIFY(drill.chooseDistractors());
    for (int i : {0, 2, 3})
        QVERIFY(drill.choices.at(std::size_t(i)).isValid());
}

// The question's score holds the four bars in two labelled parts, clicked by bar; every
// stored choice holds its own bar and plays the low note, then the high one.
void TstZInsRanDrill::questionRecord()
{
    TZInsRanLevel level;
    level.rangeTypes = {true, true};
    level.instruments.instruments = insRanInstruments({3, 4});
    TZInsRanDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(17);
    QCOMPARE(drill.generateQuestion(), QString());
    TDrill::Question question;
    TZInsRanAssessor assessor;
    // Needs a generated question. It fills both the question shown and the assessor that will mark
    // it, which is why the two are compared with the same drill below.
    QVERIFY(drill.fillQuestion(question, &assessor));
    QCOMPARE(question.instructions, drill.questionText);
    QVERIFY(question.submitEnabled);
    QVERIFY(question.notation);
    const TNotationScore &score = *question.notation;
    QCOMPARE(score.mouseMode, int(TNotationMouseModeNS::HighlightEventBG));
    QCOMPARE(score.selectShowMode, int(TNotationSelectModeNS::SelectModeHighlightBars));
    // Exclusive selection, together with the bar highlighting above, fits a question where one bar
    // is the answer.
    QVERIFY(score.selectModeExclusive);
    QVERIFY(!score.timeSigDraw);
    QCOMPARE(score.PartCount(), 2);
    QCOMPARE(score.Part(0)->partName, QStringLiteral("Top"));
    QCOMPARE(score.Part(1)->partName, QStringLiteral("Bottom"));
    QCOMPARE(score.Part(0)->partNameFont, int(TNotationFontRoleNS::FontPartLabel));
    QCOMPARE(score.BarCount(), TZInsRanDrill::ChoiceCount);
    // The assessor marks by index, so its index and its list must keep the order of the drill's
    // bars.
    QCOMPARE(assessor.choice(), drill.correctIndex);
    QVERIFY(assessor.choices());
    QCOMPARE(assessor.choices()->list.size(), TZInsRanDrill::ChoiceCount);
    for (int i = 0; i < TZInsRanDrill::ChoiceCount; ++i) {
        const TPitchRange &range = drill.choices.at(std::size_t(i));
        // The top part carries the high note and the bottom part the low one, and bar i belongs to
        // choice i.
        QCOMPARE(insRanBarNote(score, 0, i), range.high.toString());
        QCOMPARE(insRanBarNote(score, 1, i), range.low.toString());
        for (int part = 0; part < 2; ++part) {
            const TPitch &pitch = part == 0 ? range.high : range.low;
            // The clef follows the single note of the bar: MIDI note 59 gets the bass clef, 60 the
            // treble clef.
            QCOMPARE(score.Part(part)->MeasureAt(i)->clefType,
                     int(pitch.midiNote() < 60 ? TClefTypeNS::ctBass : TClefTypeNS::ctTreble));
            // Each bar states its own clef; copying the previous one could show a low note under a
            // treble clef.
            QVERIFY(!score.Part(part)->MeasureAt(i)->clefCopyPrev);
        }
        const TDrill::Choice &choice = assessor.choices()->list.at(i);
        QVERIFY(choice.text.isEmpty());
        QVERIFY(choice.notation && choice.smf);
        QCOMPARE(choice.notation->PartCount(), 2);
        // A stored choice is a score of its own with one bar, so its notes are read at bar 0
        // whatever its place in the question.
        QCOMPARE(choice.notation->BarCount(), 1);
        QCOMPARE(insRanBarNote(*choice.notation, 0, 0), range.high.toString());
        QCOMPARE(insRanBarNote(*choice.notation, 1, 0), range.low.toString());
        // Played order is the reverse of the order of the parts: low first, although the high note
        // stands in part 0.
        QCOMPARE(insRanPlayedNotes(*choice.smf), (QList<int>{range.low.midiNote(), range.high.midiNote()}));
    }
}

// Empty while the chosen bar is the correct one, else the range label.
void TstZInsRanDrill::answerCheck()
{
    TZInsRanLevel level;
    level.rangeTypes = {true, false};
    level.instruments.instruments = insRanInstruments({1, 2});
    TZInsRanDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(4);
    QCOMPARE(drill.generateQuestion(), QString());
    // A new question starts unanswered with index -1, which counts as wrong and yields the label.
    QCOMPARE(drill.answerIndex, -1);
    QCOMPARE(drill.isAnswerCorrect(), drill.rangeLabel);
    for (int bar = 0; bar < TZInsRanDrill::ChoiceCount; ++bar) {
        drill.answerIndex = bar;
        QCOMPARE(drill.isAnswerCorrect(), bar == drill.correctIndex ? QString() : drill.rangeLabel);
    }
    QVERIFY(drill.rangeLabel.startsWith(QStringLiteral("COMFORTABLE or NORMAL range of the ")));
}

void TstZInsRanDrill::storedAnswerMarkedAsTheDrill_data()
{
    QTest::addColumn<unsigned>("seed");
    // Counts bars onward from the correct one, wrapping after the fourth: correct bar 3 with
    // offset 2 answers bar 1.
    QTest::addColumn<int>("offset");

    QTest::newRow("right") << 1u << 0;
    QTest::newRow("next bar") << 2u << 1;
    QTest::newRow("two bars on") << 3u << 2;
    QTest::newRow("three bars on") << 4u << 3;
}

// A question stored by the drill, read back from JSON, marks an answer score whose selected
// bar is the chosen one as the drill marks it, with the scores and sounds of the bars.
void TstZInsRanDrill::storedAnswerMarkedAsTheDrill()
{
    QFETCH(unsigned, seed);
    QFETCH(int, offset);
    TZInsRanLevel level;
    level.rangeTypes = {true, true};
    level.instruments.instruments = insRanInstruments({5, 9, 10});
    TZInsRanDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(seed);
    QCOMPARE(drill.generateQuestion(), QString());
    TDrill::Question question;
    TZInsRanAssessor stored;
    QVERIFY(drill.fillQuestion(question, &stored));
    drill.answerIndex = (drill.correctIndex + offset) % TZInsRanDrill::ChoiceCount;
    // Takes the drill's own verdict first, as the measure for the assessor's mark below.
    const bool drillRight = drill.isAnswerCorrect().isEmpty();

    TZInsRanAssessor assessor;
    // Only the restored assessor marks the answer, so the result rests on what the JSON carried
    // over.
    QVERIFY(insRanRoundTrip(stored, assessor));
    TDrill::UserAnswer answer;
    // Works on a clone, so that selecting measures does not alter the question's score.
    answer.notation = QSharedPointer<TNotationScore>(question.notation->Clone(true, false, true));
    // The text is a list of part and bar pairs. Both %1 marks take the same number, so answer 2
    // gives "0,2,1,2": bar 2 in the top part and bar 2 in the bottom part.
    answer.notation->librarySelectedMeasures = QStringLiteral("0,%1,1,%1").arg(drill.answerIndex);
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, drillRight);
    // Checked against the row as well, since the drill and the assessor could agree on a wrong
    // mark.
    QCOMPARE(feedback.correct, offset == 0);
    QVERIFY(feedback.questionNotation && feedback.questionSMF);
    const TPitchRange &correct = drill.choices.at(std::size_t(drill.correctIndex));
    QCOMPARE(insRanBarNote(*feedback.questionNotation, 0, 0), correct.high.toString());
    QCOMPARE(insRanPlayedNotes(*feedback.questionSMF), (QList<int>{correct.low.midiNote(), correct.high.midiNote()}));
    if (offset == 0) {
        // A right answer gets only the correct bar's score and sound; the chosen bar is added when
        // it differs.
        QVERIFY(!feedback.answerNotation && !feedback.answerSMF);
    } else {
        const TPitchRange &chosen = drill.choices.at(std::size_t(drill.answerIndex));
        QVERIFY(feedback.answerNotation && feedback.answerSMF);
        // Reads part 1, so the low note is expected here, while the correct bar above was checked
        // by its high note.
        QCOMPARE(insRanBarNote(*feedback.answerNotation, 1, 0), chosen.low.toString());
        QCOMPARE(insRanPlayedNotes(*feedback.answerSMF), (QList<int>{chosen.low.midiNote(), chosen.high.midiNote()}));
    }
}

void TstZInsRanDrill::storedDataRefused_data()
{
    QTest::addColumn<int>("choices"); // -1 no list
    QTest::addColumn<int>("correct");
    QTest::addColumn<bool>("withNotation");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("errorType");

    const QString data = QStringLiteral("Invalid assessor data");
    const QString user = QStringLiteral("Invalid user answer");
    const int general = TErrorTypeNS::etGeneralError;
    const int invalid = TErrorTypeNS::etInvalidUserAnswer;
    // This row and the next two spoil the stored data and give a valid selection, so the general
    // error can only come from the assessor's side. The rows after them keep the stored data sound
    // and spoil the answer.
    QTest::newRow("no choices") << -1 << 0 << true << "0,1" << data << general;
    // Four choices have the indexes 0 to 3, so 4 is the first one outside.
    QTest::newRow("correct index past the choices") << 4 << 4 << true << "0,1" << data << general;
    QTest::newRow("negative correct index") << 4 << -1 << true << "0,1" << data << general;
    QTest::newRow("no answer score") << 4 << 1 << false << "" << user << invalid;
    QTest::newRow("nothing selected") << 4 << 1 << true << "" << user << invalid;
    // A lone part number is half a pair and names no bar.
    QTest::newRow("a part without its bar") << 4 << 1 << true << "0" << user << invalid;
    // The part exists but the bar does not: bars run from 0 to 3.
    QTest::newRow("bar past the four") << 4 << 1 << true << "0,4" << user << invalid;
    QTest::newRow("negative bar") << 4 << 1 << true << "1,-1" << user << invalid;
}

// Stored data the assessor cannot mark fails with the reason and its kind.
void TstZInsRanDrill::storedDataRefused()
{
    QFETCH(int, choices);
    QFETCH(int, correct);
    QFETCH(bool, withNotation);
    QFETCH(QString, selected);
    QFETCH(QString, message);
    QFETCH(int, errorType);
    TZInsRanAssessor assessor;
    // A negative count leaves the list unset, which differs from a list with no entries.
    if (choices >= 0) {
        auto list = QSharedPointer<TDrill::Choices>::create();
        for (int i = 0; i < choices; ++i) {
            TDrill::Choice choice;
            choice.notation = QSharedPointer<TNotationScore>::create();
            list->list.append(choice);
        }
        assessor.setChoices(list);
    }
    assessor.setChoice(correct);
    TDrill::UserAnswer answer;
    if (withNotation) {
        answer.notation = QSharedPointer<TNotationScore>::create();
        answer.notation->librarySelectedMeasures = selected;
    }
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(result.message(), message);
    // The error type is checked along with the text, because it is what separates bad stored data
    // from a bad answer.
    QCOMPARE(int(result.errorType()), errorType);
    // A refused answer must not be left marked as right.
    QVERIFY(!feedback.correct);
}

// Runs without a GUI application, as the drill and assessor are used here without their form.
QTEST_GUILESS_MAIN(TstZInsRanDrill)
#include "tst_z_insran_drill.moc"
