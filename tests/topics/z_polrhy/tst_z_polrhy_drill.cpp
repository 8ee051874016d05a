/*
 * Takes the two-hand rhythm drill from question to marks: each test writes a level as text,
 * generates a question from a fixed random seed and compares taps, drums, scores and counts with
 * worked numbers. The packaged database is read once into shared data. A new drill is made before
 * each test row, while the level object stays and is rewritten in place. Answers are copies of the
 * expected taps with at most one thing changed. The drill and an assessor filled from it mark the
 * same taps, so both ways of marking are held to the same numbers.
 */
#include "topics/z_polrhy/z_polrhy_drill.h"

#include "content/music/time_sig_data.h"
#include "content/rhythm/poly_rhythm.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "forms/results/result_form.h"
#include "notation/widget/notation_widget.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "offline_mono_render.h"
#include "packaged_test_database.h"
#include "sound/midi/player/midi_play.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_polrhy/z_polrhy_assessor.h"
#include "topics/z_polrhy/z_polrhy_level.h"
#include "z_polrhy_level_text.h"

#include <QtTest/QTest>

#include <cmath>
#include <memory>

namespace {

// Writes each tap as its time and hand, so a whole list is compared as one text: right-hand taps
// at 0 and 171 give "0R 171R". Any key but the right one is written L, so a tap kept in the other
// hand's list shows by its letter.
QString timesOf(const Tapping::TapList &taps)
{
    QStringList times;
    for (const Tapping::TapItem &tap : taps)
        times.append(QString::number(tap.time) + (tap.key == Tapping::tkRight ? u'R' : u'L'));
    return times.join(u' ');
}

// Note-on events of channel 10 in the file, counted by drum.
QMap<int, int> drumNoteCounts(const TSMF &smf)
{
    // A sorted map, so keys() comes out in rising drum order, which question() relies on.
    QMap<int, int> counts;
    for (const TSMF::Event &event : smf.events()) {
        // The message holds the status in its low byte, then the drum number, then the velocity.
        // 0x99 is a note-on for channel 10, which MIDI numbers from zero as 9. A note-on with
        // velocity 0 ends a note, so it is not counted as a stroke.
        const quint32 status = event.message & 0xFF;
        const quint32 velocity = (event.message >> 16) & 0xFF;
        if (event.type == TSMF::NoteOn && status == 0x99 && velocity > 0)
            ++counts[int((event.message >> 8) & 0xFF)];
    }
    return counts;
}

// Turns expected taps into the taps of a player who is exactly on time: time and key stay, and
// only the question flag is cleared. Tests change the returned copy, so the drill's expected lists
// stay as generated.
Tapping::TapList recorded(const Tapping::TapList &expected)
{
    Tapping::TapList taps;
    for (Tapping::TapItem tap : expected) {
        tap.question = false;
        taps.append(tap);
    }
    return taps;
}

} // namespace

// QtTest calls a function ending in _data once for its rows, then the function of the same name
// once per row with init() before it, so no row meets a drill that another row has used.
class TstZPolRhyDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void question_data();
    void question();
    void drumsAndTempo();
    void generationFailures_data();
    void generationFailures();
    void scriptedTaps_data();
    void scriptedTaps();
    void restoredAssessorAgrees();
    void questionFileSounds();
    void resultPage_data();
    void resultPage();

private:
    void generate(int pattern, bool both, int repetitions);

    TPackagedTestDatabase mDatabases{QStringLiteral("dev-polrhy-drill")};
    // Declared before the drill, which is given its address: members are destroyed in reverse
    // order, so the drill goes first and does not outlive its level.
    TZPolRhyLevel mLevel;
    std::unique_ptr<TZPolRhyDrill> mDrill;
};

// Fills the time signature and polyrhythm data that all the tests share. If a check here fails,
// QtTest runs none of the test functions, and the reader's own message is shown as the reason.
void TstZPolRhyDrill::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TPolyRhythmData::instance().readDB(result, database), qPrintable(result.fullMessage()));
}

// Starts each row with an empty level. generate() later rewrites the same level object and the
// drill sees the new content through the pointer given here, so setSingleLevel() needs no second
// call.
void TstZPolRhyDrill::init()
{
    setPolyrhythmLevel(mLevel, true, false, {});
    mDrill = std::make_unique<TZPolRhyDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
}

// Makes one question of one pattern. The level text gives pattern, accuracy, repetitions and tempo
// range, so pattern 3 played twice becomes "3:2/2@80-80". One question type is switched on and the
// tempo range holds a single value, which leaves neither to chance; the seed fixes whatever random
// choice remains.
void TstZPolRhyDrill::generate(int pattern, bool both, int repetitions)
{
    setPolyrhythmLevel(mLevel, !both, both, {QStringLiteral("%1:2/%2@80-80").arg(pattern).arg(repetitions)});
    TRandom::seed(3);
    QCOMPARE(mDrill->generateQuestion(), QString());
}

void TstZPolRhyDrill::question_data()
{
    QTest::addColumn<int>("pattern");
    QTest::addColumn<bool>("both");
    QTest::addColumn<int>("repetitions");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("instructions");
    QTest::addColumn<int>("firstTapFactor");
    QTest::newRow("3:2 right hand once") << 1 << false << 1 << QStringLiteral("0R 171R 342R") << QString()
                                         << QStringLiteral("Tap this rhythm once.") << 256;
    QTest::newRow("3:2 both hands three times")
        << 1 << true << 3 << QStringLiteral("0R 171R 342R 512R 683R 854R 1024R 1195R 1366R")
        << QStringLiteral("0L 256L 512L 768L 1024L 1280L") << QStringLiteral("Tap this rhythm 3 times.") << 256;
    QTest::newRow("4:3 both hands twice") << 3 << true << 2
                                          << QStringLiteral("0R 192R 384R 576R 768R 960R 1152R 1344R")
                                          << QStringLiteral("0L 256L 512L 768L 1024L 1280L")
                                          << QStringLiteral("Tap this rhythm 2 times.") << 256;
    QTest::newRow("5:2 right hand") << 7 << false << 1 << QStringLiteral("0R 103R 206R 309R 412R") << QString()
                                    << QStringLiteral("Tap this rhythm once.") << 256;
}

// The expected taps of each hand, the instructions, the question file on the hands' drums
// and the shown scores: one statement for the question, every repetition for the marks,
// the left hand only when both hands tap.
void TstZPolRhyDrill::question()
{
    QFETCH(int, pattern);
    QFETCH(bool, both);
    QFETCH(int, repetitions);
    QFETCH(QString, right);
    QFETCH(QString, left);
    QFETCH(QString, instructions);
    QFETCH(int, firstTapFactor);
    generate(pattern, both, repetitions);
    // Type 0 is the one-hand question and 1 the two-hand one. The right hand's taps are in
    // expectedTapsRight and the left's in expectedTaps, which stays empty when one hand taps.
    QCOMPARE(mDrill->questionType, both ? 1 : 0);
    QCOMPARE(timesOf(mDrill->tapping->expectedTapsRight), right);
    QCOMPARE(timesOf(mDrill->tapping->expectedTaps), left);
    QCOMPARE(mDrill->instructions, instructions);
    const Tapping::Options &options = mDrill->tapping->options;
    QVERIFY(options.saveRightSeparate);
    QCOMPARE(options.bothHands, both);
    QCOMPARE(options.firstTapTicksFactor, firstTapFactor);
    QCOMPARE(options.expectedTicks, 0);
    QCOMPARE(options.tempo, 80);

    // Both hands sound in the file, whatever the question type; no metronome is in it.
    const QMap<int, int> drums = drumNoteCounts(mDrill->questionSMF);
    // keys() is sorted by drum number, so the right default, 39, comes before the left, 56.
    // Comparing the whole list also shows that no third drum sounds on the channel.
    QCOMPARE(drums.keys(), (QList<int>{TZPolRhyDrill::DefaultRightDrum, TZPolRhyDrill::DefaultLeftDrum}));
    // Each right-hand tap is written with one R, so counting the letter gives the strokes: 9 for
    // three repetitions of 3 against 2.
    QCOMPARE(drums.value(TZPolRhyDrill::DefaultRightDrum), int(right.count(u'R')));
    // The left text is empty when one hand taps although its drum still sounds, so the strokes are
    // counted from the pattern's second part: 2 notes in 3 repetitions make 6.
    QCOMPARE(drums.value(TZPolRhyDrill::DefaultLeftDrum), repetitions * int(mDrill->patternParts.at(1).notes().size()));

    TDrill::Question filled;
    TZPolRhyAssessor assessor;
    QVERIFY(mDrill->fillQuestion(filled, &assessor));
    QCOMPARE(filled.instructions, instructions);
    QCOMPARE(filled.instructions2, both ? TDrill::tapHintKeyboard() : TDrill::tapHint());
    QVERIFY(filled.tapping.has_value());
    QVERIFY(filled.notation);
    QCOMPARE(filled.notation->PartCount(), both ? 2 : 1);
    QCOMPARE(filled.notation->BarCount(), 1);
    QCOMPARE(filled.notation->Part(0)->partName, both ? QStringLiteral("Right Hand") : QString());
    if (both)
        QCOMPARE(filled.notation->Part(1)->partName, QStringLiteral("Left Hand"));
    QVERIFY(filled.metronomeSMF);
    QVERIFY(assessor.notation());
    QCOMPARE(assessor.notation()->PartCount(), both ? 2 : 1);
    QCOMPARE(assessor.notation()->BarCount(), repetitions);
    QCOMPARE(timesOf(assessor.correctTimesRight()), right);
    QCOMPARE(timesOf(assessor.correctTimes()), left);
    QVERIFY(assessor.questionSMF());
    QCOMPARE(drumNoteCounts(*assessor.questionSMF()), drums);
}

// Drums the options leave at 0 become the defaults for the rest of the drill; drums the
// options give sound the hands; a tempo range of one value always gives it.
void TstZPolRhyDrill::drumsAndTempo()
{
    // 0 means that no drum was chosen. Generating a question must write the defaults both into the
    // drill's own options and into the tapping options, so both are checked.
    mDrill->options.drumNumberTapLeft = 0;
    mDrill->options.drumNumberTapRight = 0;
    generate(1, true, 1);
    QCOMPARE(mDrill->options.drumNumberTapLeft, 56);
    QCOMPARE(mDrill->options.drumNumberTapRight, 39);
    QCOMPARE(mDrill->tapping->options.drumNumberLeft, 56);
    QCOMPARE(mDrill->tapping->options.drumNumberRight, 39);

    mDrill->options.drumNumberTapLeft = 42;
    mDrill->options.drumNumberTapRight = 38;
    setPolyrhythmLevel(mLevel, false, true, {QStringLiteral("2:2/2@66-66")});
    // Several seeds are tried, since a single one could give 66 by luck.
    for (unsigned seed = 1; seed <= 4; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        QCOMPARE(mDrill->patternParts.tempo, 66);
        QCOMPARE(mDrill->questionSMF.tempo(), 66);
    }
    // Pattern 2 has two right-hand and three left-hand notes, so two repetitions give 4 strokes on
    // drum 38 and 6 on drum 42. The totals also show that each question replaces the file of the
    // one before; strokes added up over the four seeds would be 16 and 24.
    QCOMPARE(drumNoteCounts(mDrill->questionSMF), (QMap<int, int>{{38, 4}, {42, 6}}));
}

// An empty notation leaves pattern 1 as loaded. An empty expected text means that some message
// must come back, whatever its words.
void TstZPolRhyDrill::generationFailures_data()
{
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<QByteArray>("notation"); // replaces pattern 1's for the test
    QTest::addColumn<QString>("expected");
    QTest::newRow("no patterns") << QString() << QByteArray()
                                 << QStringLiteral("TZPolRhyDrill.generateQuestion: No patterns to choose from.");
    QTest::newRow("one part")
        << QStringLiteral("1:2/1@80-80")
        << QByteArray("<notation version=\"2\"><bars><bar time-sig-type=\"meter\" meter-count=\"2\" meter-unit=\"4\"/>"
                      "</bars><parts><part part-name=\"Upper\" staff-lines=\"1\"><measure><voice><event duration=\"4\">"
                      "<note note-name=\"C\" octave=\"5\"/></event></voice></measure></part></parts></notation>")
        << QStringLiteral("Polyrhythm number 1 does not have 2 parts.");
    QTest::newRow("not notation") << QStringLiteral("1:2/1@80-80") << QByteArray("<score/>") << QString();
    QTest::newRow("unknown accuracy") << QStringLiteral("1:9/1@80-80") << QByteArray()
                                      << QStringLiteral("Unknown tapping accuracy.");
}

// Generation fails with a text: an empty level, a pattern without two parts, a notation
// the loader refuses (its own text), and the tapping preparation's texts.
void TstZPolRhyDrill::generationFailures()
{
    QFETCH(QString, patterns);
    QFETCH(QByteArray, notation);
    QFETCH(QString, expected);
    // The row without patterns needs a list with no entries; a list holding one empty string would
    // still have an entry.
    setPolyrhythmLevel(mLevel, true, true, patterns.isEmpty() ? QStringList() : QStringList{patterns});
    QSharedPointer<TPolyRhythmPattern> first;
    for (const QSharedPointer<TPolyRhythmPattern> &pattern : TPolyRhythmData::instance()) {
        if (pattern->number == 1)
            first = pattern;
    }
    QVERIFY(first);
    // The pattern belongs to data shared by the whole test program, so its notation is kept to be
    // put back.
    const QByteArray kept = first->notation;
    if (!notation.isEmpty())
        first->notation = notation;
    TRandom::seed(1);
    const QString text = mDrill->generateQuestion();
    // Restored before the first check: a failed QCOMPARE returns at once and would leave the
    // changed notation to the tests that follow.
    first->notation = kept;
    if (expected.isEmpty())
        QVERIFY2(!text.isEmpty(), "a notation that does not load is reported");
    else
        QCOMPARE(text, expected);
}

// The numbers in counts are tap results: 1 on time, 3 early, 4 late, 5 missed, 6 extra. Extra taps
// are errors too, so onTime and errors can add up to more than expected: a tap moved to the other
// hand is missed in one and extra in the other, giving 4 on time and 2 errors for 5 expected taps.
void TstZPolRhyDrill::scriptedTaps_data()
{
    QTest::addColumn<bool>("both");
    QTest::addColumn<QString>("change"); // how the taps differ from the expected ones
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("onTime");
    QTest::addColumn<int>("errors");
    QTest::addColumn<QString>("counts"); // result:count of the combined counts
    QTest::newRow("one hand, all on time") << false << QString() << QString() << 3 << 3 << 0 << QStringLiteral("1:3");
    QTest::newRow("one hand, no taps") << false << QStringLiteral("none") << QStringLiteral("No taps were recorded.") << 3
                                       << 0 << 3 << QString();
    QTest::newRow("one hand, one early") << false << QStringLiteral("early") << QStringLiteral("Incorrect.") << 3 << 2
                                         << 1 << QStringLiteral("1:2 3:1");
    QTest::newRow("one hand, one late") << false << QStringLiteral("late") << QStringLiteral("Incorrect.") << 3 << 2 << 1
                                        << QStringLiteral("1:2 4:1");
    QTest::newRow("one hand, an extra tap") << false << QStringLiteral("extra") << QStringLiteral("Incorrect.") << 3 << 3
                                            << 1 << QStringLiteral("1:3 6:1");
    QTest::newRow("two hands, all on time") << true << QString() << QString() << 5 << 5 << 0 << QStringLiteral("1:5");
    QTest::newRow("two hands, no taps") << true << QStringLiteral("none") << QStringLiteral("No taps were recorded.") << 5
                                        << 0 << 5 << QString();
    QTest::newRow("two hands, no right-hand tap")
        << true << QStringLiteral("noright") << QStringLiteral("Incorrect.") << 5 << 2 << 3 << QStringLiteral("1:2 5:3");
    // With no left-hand taps the left hand's analysis ends in its own message. All 5 expected taps
    // then count as errors and none as on time, while the counts still hold the right hand's 3.
    QTest::newRow("two hands, no left-hand tap") << true << QStringLiteral("noleft")
                                                 << QStringLiteral("Internal error occurred during left hand analysis.")
                                                 << 5 << 0 << 5 << QStringLiteral("1:3");
    QTest::newRow("two hands, a right onset tapped left")
        << true << QStringLiteral("wronghand") << QStringLiteral("Incorrect.") << 5 << 4 << 2
        << QStringLiteral("1:4 5:1 6:1");
    // The left hand's note between the right hand's (at 256, the right hand's at 171 and 342)
    // tapped with the right: each hand's taps are matched on their own, so the tap is the right
    // hand's extra one and the left hand's note is missed; no tap is on the wrong side.
    QTest::newRow("two hands, a left onset alone tapped right")
        << true << QStringLiteral("wronghandleft") << QStringLiteral("Incorrect.") << 5 << 4 << 2
        << QStringLiteral("1:4 5:1 6:1");
}

// Scripted taps give the tapping machinery's results and counts for each hand; the drill
// and the assessor of the filled question agree.
void TstZPolRhyDrill::scriptedTaps()
{
    QFETCH(bool, both);
    QFETCH(QString, change);
    QFETCH(QString, text);
    QFETCH(int, expected);
    QFETCH(int, onTime);
    QFETCH(int, errors);
    QFETCH(QString, counts);
    generate(1, both, 1);
    Tapping::TapList right = recorded(mDrill->tapping->expectedTapsRight);
    Tapping::TapList left = recorded(mDrill->tapping->expectedTaps);
    if (change == QLatin1String("none")) {
        right.clear();
        left.clear();
    } else if (change == QLatin1String("early")) {
        // The middle right-hand tap moves from 171 to 71, or to 271 in the late case. Either way
        // it stays between its neighbours at 0 and 342, so the list remains in time order.
        right[1].time -= 100;
    } else if (change == QLatin1String("late")) {
        right[1].time += 100;
    } else if (change == QLatin1String("extra")) {
        // The added tap falls at 342 + 128 = 470, after the last expected one and still inside the
        // bar of 512 ticks.
        right.append(Tapping::TapItem{right.constLast().time + 128, Tapping::tkRight, false});
    } else if (change == QLatin1String("noright")) {
        right.clear();
    } else if (change == QLatin1String("noleft")) {
        left.clear();
    } else if (change == QLatin1String("wronghand")) {
        // The tap at 171 goes between the left hand's taps at 0 and 256, which keeps that list in
        // time order. Its key changes as well, so that it is a left-hand tap in every respect.
        Tapping::TapItem moved = right.takeAt(1);
        moved.key = Tapping::tkLeft;
        left.insert(1, moved);
    } else if (change == QLatin1String("wronghandleft")) {
        Tapping::TapItem moved = left.takeAt(1);
        QCOMPARE(moved.time, 256);
        moved.key = Tapping::tkRight;
        // Index 2 puts the tap at 256 between the right hand's at 171 and 342.
        right.insert(2, moved);
    }
    // Both lists must be set before isAnswerCorrect(), which marks them and fills the counts read
    // below. An empty text from it means a correct answer.
    mDrill->tapping->recordedTapsRight = right;
    mDrill->tapping->recordedTaps = left;
    QCOMPARE(mDrill->isAnswerCorrect(), text);
    QCOMPARE(mDrill->complexExpected, expected);
    QCOMPARE(mDrill->complexCorrect, onTime);
    QCOMPARE(mDrill->complexIncorrect, errors);
    QStringList occurred;
    // Lists the results that occurred, in number order, so the table needs no entries for zero.
    // When nothing was tapped the list is empty, although every expected tap is an error.
    for (int result = Tapping::Tap_OnTime; result <= Tapping::TapResultMax; ++result) {
        if (const int count = mDrill->tapping->counts.count(Tapping::TapResult(result)))
            occurred.append(QStringLiteral("%1:%2").arg(result).arg(count));
    }
    QCOMPARE(occurred.join(u' '), counts);

    TDrill::Question question;
    TZPolRhyAssessor assessor;
    QVERIFY(mDrill->fillQuestion(question, &assessor));
    // The same taps now go in as a user's answer, and the feedback must match both the table and
    // the drill's own results.
    TDrill::UserAnswer answer;
    answer.tapping = left;
    answer.tappingRight = right;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(feedback.message, text);
    QCOMPARE(feedback.complexExpected, expected);
    QCOMPARE(feedback.complexCorrect, onTime);
    QCOMPARE(feedback.complexIncorrect, errors);
    QCOMPARE(feedback.correct, text.isEmpty());
    QCOMPARE(feedback.tappingResultsRight.size(), mDrill->tapping->resultsRight.size());
    QCOMPARE(feedback.tappingResults.size(), mDrill->tapping->results.size());
    QCOMPARE(feedback.tappingCounts, mDrill->tapping->counts.toTapCounts());
    QVERIFY(feedback.tappingOptions.has_value());
}

// An assessor restored from the stored properties of a filled one marks alike.
void TstZPolRhyDrill::restoredAssessorAgrees()
{
    generate(3, true, 2);
    TDrill::Question question;
    TZPolRhyAssessor filled;
    QVERIFY(mDrill->fillQuestion(question, &filled));
    TZPolRhyAssessor restored;
    // These properties are all that the restored assessor receives. setProperty() returns false
    // for a name the class does not declare, so a renamed property fails here with its name.
    for (const char *name : {"options", "correctTimes", "correctTimesRight", "questionSMF", "notation"})
        QVERIFY2(restored.setProperty(name, filled.property(name)), name);
    TDrill::UserAnswer answer;
    answer.tappingRight = recorded(mDrill->tapping->expectedTapsRight);
    // The third right-hand tap moves from 384 to 474, still before the next at 576, and becomes
    // the one error.
    answer.tappingRight[2].time += 90;
    answer.tapping = recorded(mDrill->tapping->expectedTaps);
    TDrill::Feedback first;
    TDrill::Feedback second;
    TTaskResult result;
    QVERIFY(filled.assessAnswer(answer, first, result));
    QVERIFY(restored.assessAnswer(answer, second, result));
    QCOMPARE(second.message, first.message);
    QCOMPARE(second.complexCorrect, first.complexCorrect);
    QCOMPARE(second.complexIncorrect, first.complexIncorrect);
    QCOMPARE(second.tappingCounts, first.tappingCounts);
    // Pattern 3 has 4 right-hand and 3 left-hand notes, so two repetitions expect (4 + 3) * 2 = 14
    // taps.
    QCOMPARE(first.complexExpected, 14);
    QCOMPARE(first.complexIncorrect, 1);
}

// The question file of two hands three times, rendered offline by the built-in synthesizer:
// every drum stroke of either hand is heard, and the sound lasts as long as the bars.
void TstZPolRhyDrill::questionFileSounds()
{
    generate(1, true, 3);
    TOfflineMonoRender render;
    // open() returns a text when it fails. Where the CI variable is set this fails the test;
    // elsewhere the test is skipped, as the machine may be unable to render.
    if (const QString opened = render.open(); !opened.isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL(qPrintable(opened));
        QSKIP(qPrintable(opened));
    }
    const TSMF &smf = mDrill->questionSMF;
    // At 80 beats a minute a quarter note of 256 ticks lasts 750 ms, so a bar of 512 ticks takes
    // 1500 ms and three bars 4500 ms.
    const auto msecsAt = [&smf](int tick) { return TMidiPlay::ticksToMsecsAt(tick, smf.tempo(), smf.timeSig()); };
    QList<int> strokes;
    for (const TSMF::Event &event : smf.events()) {
        if (event.type == TSMF::NoteOn || event.type == TSMF::NoteOff || event.type == TSMF::ProgramChange) {
            // The sound up to the event is rendered before its message is sent; in the other order
            // the stroke would sound too early.
            render.renderUntil(msecsAt(event.tick));
            render.synth.sendShortMessage(event.message);
            if (event.type == TSMF::NoteOn && ((event.message >> 16) & 0xFF) > 0)
                strokes.append(event.tick);
        }
    }
    // Three bars of 2/4.
    const double bars = msecsAt(3 * 512);
    render.renderUntil(bars + 500);
    QCOMPARE(strokes.size(), 15);
    // The root mean square of the samples between two times in milliseconds. The end is cut to
    // what was rendered and an empty window gives 0, so a stroke beyond the sound fails its check
    // and nothing is read outside the list.
    const auto rms = [&render](double from, double to) {
        const qsizetype first = qsizetype(from * render.rate / 1000);
        const qsizetype last = std::min(render.mono.size(), qsizetype(to * render.rate / 1000));
        double sum = 0;
        for (qsizetype i = first; i < last; ++i)
            sum += double(render.mono.at(i)) * render.mono.at(i);
        return last > first ? std::sqrt(sum / double(last - first)) : 0.0;
    };
    for (const int tick : std::as_const(strokes)) {
        const double at = msecsAt(tick);
        // The closest strokes that are not simultaneous lie 85 ticks apart, at 171 and 256, or
        // about 249 ms. The window ends 50 ms after its stroke, so the next one cannot make up for
        // a silent one.
        QVERIFY2(rms(at + 2, at + 50) > 0.005, qPrintable(QStringLiteral("stroke at %1 ms").arg(at)));
    }
    QVERIFY(render.renderedMsecs() >= bars);
    // The last stroke, at tick 1366, falls at about 4002 ms. The window from 4100 to 4500 ms
    // therefore holds only sound dying away, and its limit is lower.
    QVERIFY2(rms(bars - 400, bars) > 0.001, "the last bar sounds");
}

void TstZPolRhyDrill::resultPage_data()
{
    QTest::addColumn<bool>("both");
    QTest::newRow("right hand") << false;
    QTest::newRow("both hands") << true;
}

// The result page shows every repetition with each hand's marked taps on its part (the
// right hand's alone with one hand) and the counts of both.
void TstZPolRhyDrill::resultPage()
{
    QFETCH(bool, both);
    generate(1, both, 3);
    Tapping::TapList right = recorded(mDrill->tapping->expectedTapsRight);
    // The fifth right-hand tap is the second note of the second repetition. It moves from 683 to
    // 783, before the next at 854, and is the one late tap counted below.
    right[4].time += 100;
    mDrill->tapping->recordedTapsRight = right;
    mDrill->tapping->recordedTaps = recorded(mDrill->tapping->expectedTaps);
    // The answer is marked before the page is made, since marking fills the results and counts
    // that the page shows.
    QCOMPARE(mDrill->isAnswerCorrect(), QStringLiteral("Incorrect."));
    QWidget parent;
    auto *page = qobject_cast<TResultForm *>(mDrill->resultForm(&parent));
    QVERIFY(page);
    TNotation *view = page->scoreOne();
    QCOMPARE(view->PartCount(), both ? 2 : 1);
    QCOMPARE(view->BarCount(), 3);
    QVERIFY(view->Part(0)->records);
    QCOMPARE(view->Part(0)->records->size(), mDrill->tapping->resultsRight.size());
    QCOMPARE(view->Part(0)->records->at(0).key, Tapping::tkRight);
    if (both) {
        QVERIFY(view->Part(1)->records);
        QCOMPARE(*view->Part(1)->records, mDrill->tapping->results);
        QCOMPARE(view->Part(1)->records->at(0).key, Tapping::tkLeft);
    }
    QCOMPARE(view->tapCounts, mDrill->tapping->counts);
    QCOMPARE(view->tapCounts.count(Tapping::Tap_Late), 1);
}

QTEST_MAIN(TstZPolRhyDrill)
#include "tst_z_polrhy_drill.moc"
