/*
 * Generates sticking questions from chosen patterns and checks them against known values: the
 * expected taps, the sounds, the notation shown and the marks given for scripted answers. One
 * level object serves all tests; init() resets it and gives it to a new drill, and each test then
 * adjusts the level before calling generateQuestion(). Everything else depends on that call, since
 * fillQuestion() and the marking work on the question it leaves in the drill. The random generator
 * is seeded before each question so that results repeat.
 */
#include "topics/z_drusti/z_drusti_drill.h"

#include "content/content_settings.h"
#include "content/music/time_sig_data.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_drusti/z_drusti_assessor.h"
#include "topics/z_drusti/z_drusti_level.h"
#include "z_drusti_level_text.h"

#include <QtTest/QTest>

#include <memory>

namespace {

// Writes the taps as a string of hands, so that they can be compared with a pattern's letters. A
// tap whose key is not tkRight counts as left.
QString keysOf(const Tapping::TapList &taps)
{
    QString keys;
    for (const Tapping::TapItem &tap : taps)
        keys.append(tap.key == Tapping::tkRight ? u'R' : u'L');
    return keys;
}

// The labels of the part's bars in order, one letter each.
QString labelsOf(const TNotationPart &part)
{
    QString text;
    for (int m = 0; m < part.MeasureCount(); ++m) {
        // Reads only the second label list of each bar, and in it only the bold labels; anything
        // else written there is left out of the result.
        for (const TNotationMeasureLabel *label : part.MeasureAt(m)->labels[1].labels) {
            if (label->bold)
                text.append(label->text);
        }
    }
    return text;
}

// Note-on events of channel 10 in the file as "note@tick".
QStringList drumNotes(const TSMF &smf)
{
    // Works on the finished file data rather than on the drill's own lists, so it tests what will
    // actually sound.
    QStringList notes;
    for (const TSMF::Event &event : smf.events()) {
        // A MIDI message is packed with the status in the lowest byte, then the note, then the
        // velocity. 0x7F2799 gives status 0x99, note 0x27 = 39 and velocity 127, which at tick 0
        // becomes "39@0".
        const quint32 status = event.message & 0xFF;
        const quint32 velocity = (event.message >> 16) & 0xFF;
        // Status 0x99 is a note-on for channel 10, as channels count from 0 in the low four bits.
        // A note-on with velocity 0 means note-off in MIDI and is skipped.
        if (event.type == TSMF::NoteOn && status == 0x99 && velocity > 0)
            notes.append(QStringLiteral("%1@%2").arg((event.message >> 8) & 0xFF).arg(event.tick));
    }
    return notes;
}

} // namespace

class TstZDruStiDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void singlePattern_data();
    void singlePattern();
    void combinedPatterns_data();
    void combinedPatterns();
    void generationFailures_data();
    void generationFailures();
    void drumSounds();
    void filledQuestion_data();
    void filledQuestion();
    void scriptedTaps_data();
    void scriptedTaps();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-drusti-drill")};
    // Declared before the drill, which keeps a pointer to it, and so destroyed after it.
    TZDruStiLevel mLevel;
    std::unique_ptr<TZDruStiDrill> mDrill;
};

void TstZDruStiDrill::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    // Time signatures and sticking patterns are loaded once into data shared by the whole process.
    // The tests name patterns by their numbers in this data, so they depend on the packaged
    // database.
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TDrumStickingData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    TContentSettings::instance().americanRhythmNames = false;
}

void TstZDruStiDrill::init()
{
    // Runs before every data row. The level outlives the rows, so whatever a test changes, such as
    // the combine switches, has to be set back here.
    mLevel.repetitions = 2;
    mLevel.patternSingle = true;
    mLevel.patternCombine = false;
    mLevel.patternCombineBars = 1;
    mLevel.accuracy = 2;
    setStickingPatterns(mLevel, {});
    mDrill = std::make_unique<TZDruStiDrill>(nullptr, nullptr);
    // The tests go on changing mLevel after this call and rely on the drill seeing the changes
    // through the pointer.
    mDrill->setSingleLevel(&mLevel, {});
}

void TstZDruStiDrill::singlePattern_data()
{
    QTest::addColumn<int>("pattern");
    QTest::addColumn<int>("repetitions");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("instructions");
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<bool>("drawsTimeSig");
    QTest::addColumn<int>("firstTapFactor");
    // The keys cover all repetitions: pattern 3 is RLRRLRLL, so two passes make 16 letters.
    QTest::newRow("paradiddle twice") << 3 << 2 << QStringLiteral("RLRRLRLLRLRRLRLL")
                                      << QStringLiteral("Tap this rhythm 2 times.") << 8 << true << 1024;
    QTest::newRow("single strokes once, no metre")
        << 1 << 1 << QStringLiteral("RLRL") << QStringLiteral("Tap this rhythm once.") << 8 << false << 256;
    // Three passes of the three letters LRR make nine taps.
    QTest::newRow("triplets three times") << 13 << 3 << QStringLiteral("LRRLRRLRR")
                                          << QStringLiteral("Tap this rhythm 3 times.") << 8 << false << 256;
}

// A single pattern: its expected taps follow its letters for every repetition, with the
// instructions, metre and first-tap rounding of the pattern.
void TstZDruStiDrill::singlePattern()
{
    QFETCH(int, pattern);
    QFETCH(int, repetitions);
    QFETCH(QString, keys);
    QFETCH(QString, instructions);
    QFETCH(int, timeSig);
    QFETCH(bool, drawsTimeSig);
    QFETCH(int, firstTapFactor);
    mLevel.repetitions = repetitions;
    setStickingPatterns(mLevel, {pattern});
    // The tempo belongs to a block of the level. Block 0 is used if it has a note value, otherwise
    // block 1, so that the 80 lands in the block the pattern is in and can be found again in the
    // drill and its file.
    mLevel.blocks[mLevel.blocks[0].noteValue > 0 ? 0 : 1].tempo = 80;
    TRandom::seed(1);
    QCOMPARE(mDrill->generateQuestion(), QString());
    QVERIFY(mDrill->single);
    QCOMPARE(mDrill->pattern.number, pattern);
    QCOMPARE(keysOf(mDrill->tapping->expectedTaps), keys);
    QCOMPARE(mDrill->instructions, instructions);
    QCOMPARE(mDrill->timeSig, timeSig);
    QCOMPARE(mDrill->drawsTimeSig(), drawsTimeSig);
    QCOMPARE(mDrill->tapping->options.firstTapTicksFactor, firstTapFactor);
    QCOMPARE(mDrill->tapping->options.firstTapTicksAdjust, 0);
    QVERIFY(mDrill->tapping->options.bothHands);
    QVERIFY(mDrill->tapping->options.usingMetronome);
    QCOMPARE(mDrill->tempo, 80);
    QCOMPARE(mDrill->questionSMF.tempo(), 80);
    // The shown notes are one pass, the marked ones every pass.
    QCOMPARE(mDrill->oneNotes.size(), keys.size() / repetitions);
    QCOMPARE(mDrill->allNotes.size(), keys.size());
    // Strokes are evenly spaced at the note value (triplets to the tick).
    const Tapping::TapList &taps = mDrill->tapping->expectedTaps;
    // The first gap sets the measure for the others. This needs at least two taps, and the
    // shortest row has four.
    const int step = taps.at(1).time - taps.at(0).time;
    // Times are whole ticks and a triplet does not always divide evenly, so a gap may be off by 2:
    // with a first gap of 128, gaps from 126 to 130 pass.
    for (qsizetype i = 1; i < taps.size(); ++i)
        QVERIFY2(qAbs(taps.at(i).time - taps.at(i - 1).time - step) <= 2,
                 qPrintable(QStringLiteral("%1 after %2").arg(taps.at(i).time).arg(taps.at(i - 1).time)));
}

void TstZDruStiDrill::combinedPatterns_data()
{
    QTest::addColumn<QList<int>>("patterns");
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("letters");
    // The letters follow from the bar length: a 4/4 bar holds 8 quavers, 12 quaver triplets or 16
    // semiquavers, so two bars of quavers make 16.
    QTest::newRow("quavers over two bars") << QList<int>{1, 2, 7, 8} << 2 << 16;
    QTest::newRow("quaver triplets over one bar") << QList<int>{9, 12, 13} << 1 << 12;
    QTest::newRow("semiquavers over one bar") << QList<int>{14, 16, 19} << 1 << 16;
}

// Combined patterns fill the bars of 4/4 exactly with letters of the chosen patterns; the
// question has no number or name of its own.
void TstZDruStiDrill::combinedPatterns()
{
    QFETCH(QList<int>, patterns);
    QFETCH(int, bars);
    QFETCH(int, letters);
    mLevel.patternSingle = false;
    mLevel.patternCombine = true;
    mLevel.patternCombineBars = bars;
    mLevel.repetitions = 2;
    setStickingPatterns(mLevel, patterns);
    // The combination is drawn at random, so several seeds are tried. What is checked has to hold
    // for each draw, whichever patterns it joins.
    for (int seed = 1; seed <= 6; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        QVERIFY(!mDrill->single);
        QCOMPARE(mDrill->pattern.pattern.size(), letters);
        QCOMPARE(mDrill->pattern.number, 0);
        QCOMPARE(mDrill->pattern.name, QString());
        QCOMPARE(mDrill->timeSig, 8);
        QVERIFY(mDrill->drawsTimeSig());
        // The taps are compared with the letters the drill itself put together, as these are not
        // known beforehand; 2 is the number of repetitions set above.
        QCOMPARE(keysOf(mDrill->tapping->expectedTaps), QString(mDrill->pattern.pattern).repeated(2));
        QCOMPARE(mDrill->tapping->options.firstTapTicksFactor, 1024);
    }
}

void TstZDruStiDrill::generationFailures_data()
{
    QTest::addColumn<QList<int>>("patterns");
    QTest::addColumn<bool>("combine");
    QTest::addColumn<int>("tapDrum");
    QTest::addColumn<QString>("expected");
    // An empty pattern list leaves nothing to choose from. The first two rows set a drum number,
    // so that the error they get comes from the patterns.
    QTest::newRow("no note value")
        << QList<int>{} << false << 39 << QStringLiteral("TZDruStiTopic.generateQuestion: No note value to choose from.");
    QTest::newRow("cannot combine")
        << QList<int>{17} << true << 39
        << QStringLiteral("TZDruStiTopic: Unable to combine petterns for note value 3; bars = 1");
    // Here the pattern is usable and only the drum number is 0, so generation gets past the choice
    // of pattern and stops at the drum.
    QTest::newRow("no right drum") << QList<int>{1} << false << 0
                                   << QStringLiteral("Right hand drum number not set in the drill.");
}

void TstZDruStiDrill::generationFailures()
{
    QFETCH(QList<int>, patterns);
    QFETCH(bool, combine);
    QFETCH(int, tapDrum);
    QFETCH(QString, expected);
    setStickingPatterns(mLevel, patterns);
    mLevel.patternSingle = !combine;
    mLevel.patternCombine = combine;
    mDrill->options.drumNumberTap = tapDrum;
    TRandom::seed(1);
    // generateQuestion() returns its error as text, empty on success, and the whole text is
    // compared.
    QCOMPARE(mDrill->generateQuestion(), expected);
}

// Hands without drums of their own sound on 56 and 39, written back into the options; the
// question file plays the left strokes on the left drum and the others on the right.
void TstZDruStiDrill::drumSounds()
{
    setStickingPatterns(mLevel, {2});
    mLevel.repetitions = 1;
    mLevel.blocks[0].tempo = 60;
    // Zero stands for a hand without a drum of its own, and generation has to replace it in the
    // options themselves.
    mDrill->options.drumNumberTapLeft = 0;
    mDrill->options.drumNumberTapRight = 0;
    TRandom::seed(1);
    QCOMPARE(mDrill->generateQuestion(), QString());
    QCOMPARE(mDrill->options.drumNumberTapLeft, 56);
    QCOMPARE(mDrill->options.drumNumberTapRight, 39);
    // Pattern 2 is tapped once with a stroke every 128 ticks: two on the right drum 39 at 0 and
    // 128, then two on the left drum 56 at 256 and 384.
    QCOMPARE(drumNotes(mDrill->questionSMF), QStringList({QStringLiteral("39@0"), QStringLiteral("39@128"),
                                                          QStringLiteral("56@256"), QStringLiteral("56@384")}));
}

void TstZDruStiDrill::filledQuestion_data()
{
    QTest::addColumn<int>("repetitions");
    QTest::addColumn<bool>("repeatBar");
    QTest::newRow("once") << 1 << false;
    QTest::newRow("three times") << 3 << true;
}

// The question shows one pass labelled with the hands, a right repeat bar line only when
// the pattern is tapped more than once; the assessor holds every pass and the expected taps.
void TstZDruStiDrill::filledQuestion()
{
    QFETCH(int, repetitions);
    QFETCH(bool, repeatBar);
    setStickingPatterns(mLevel, {3});
    mLevel.repetitions = repetitions;
    TRandom::seed(1);
    QCOMPARE(mDrill->generateQuestion(), QString());
    TDrill::Question question;
    TZDruStiAssessor assessor;
    // The same call fills both the question for the student and the assessor that will mark it, so
    // the two can be checked against one generated question.
    QVERIFY(mDrill->fillQuestion(question, &assessor));
    QCOMPARE(question.submitLabel, QStringLiteral("Tap"));
    QCOMPARE(question.instructions2, TDrill::tapHintKeyboard());
    QVERIFY(question.tapping.has_value());
    QVERIFY(question.tapping->bothHands);
    QVERIFY(question.notation);
    QCOMPARE(question.notation->PartCount(), 1);
    // Eight letters in both rows: the number of passes does not lengthen the notation shown, only
    // the repeat bar line tells of it.
    QCOMPARE(labelsOf(*question.notation->Part(0)), QStringLiteral("RLRRLRLL"));
    const int bars = question.notation->BarCount();
    QCOMPARE(bars, 1);
    QCOMPARE(question.notation->BarAt(bars - 1)->repeatRight, repeatBar);
    QVERIFY(question.metronomeSMF);

    QVERIFY(assessor.notation());
    // The assessor's notation is written out in full, 24 letters for three passes, so that each
    // tap has a note of its own to be marked on.
    QCOMPARE(labelsOf(*assessor.notation()->Part(0)), QStringLiteral("RLRRLRLL").repeated(repetitions));
    QCOMPARE(assessor.correctTimes(), mDrill->tapping->expectedTaps);
    QCOMPARE(assessor.options(), mDrill->tapping->options);
    QVERIFY(assessor.questionSMF());
    // Compared by the drum notes, which also covers their times, and not by the file as a whole.
    QCOMPARE(drumNotes(*assessor.questionSMF()), drumNotes(mDrill->questionSMF));
}

void TstZDruStiDrill::scriptedTaps_data()
{
    QTest::addColumn<QString>("change"); // how the taps differ from the expected ones
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("onTime");
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("wrongSide");
    // Pattern 3 tapped once expects eight taps, so on time and errors add up to 8 unless there are
    // extra taps. The empty text means a correct answer.
    QTest::newRow("every tap on time") << QString() << QString() << 8 << 0 << 0;
    QTest::newRow("no taps") << QStringLiteral("none") << QStringLiteral("No taps were recorded.") << 0 << 8 << 0;
    // The swapped tap comes at the right time but counts once as an error and once as wrong side,
    // leaving 7 on time.
    QTest::newRow("first tap on the wrong hand") << QStringLiteral("swap") << QStringLiteral("Incorrect.") << 7 << 1 << 1;
    // All eight expected taps are still met, so the surplus one adds an error without lowering the
    // count on time: 8 and 1.
    QTest::newRow("an extra tap") << QStringLiteral("extra") << QStringLiteral("Incorrect.") << 8 << 1 << 0;
}

// Scripted taps give the tapping machinery's results and counts for two hands.
void TstZDruStiDrill::scriptedTaps()
{
    QFETCH(QString, change);
    QFETCH(QString, text);
    QFETCH(int, onTime);
    QFETCH(int, errors);
    QFETCH(int, wrongSide);
    setStickingPatterns(mLevel, {3});
    mLevel.repetitions = 1;
    TRandom::seed(1);
    QCOMPARE(mDrill->generateQuestion(), QString());
    Tapping::TapList taps;
    if (change != QLatin1String("none")) {
        // Taken by value, so that clearing the question flag changes the copy and leaves the
        // expected taps as generated.
        for (Tapping::TapItem tap : std::as_const(mDrill->tapping->expectedTaps)) {
            tap.question = false;
            taps.append(tap);
        }
    }
    if (change == QLatin1String("swap"))
        taps[0].key = taps[0].key == Tapping::tkRight ? Tapping::tkLeft : Tapping::tkRight;
    // The surplus tap comes 64 ticks after the last one, which keeps the list in order of time.
    if (change == QLatin1String("extra"))
        taps.append(Tapping::TapItem{taps.constLast().time + 64, Tapping::tkLeft, false});
    // The drill marks what stands in recordedTaps, so the script goes there in place of real key
    // presses.
    mDrill->tapping->recordedTaps = taps;
    QCOMPARE(mDrill->isAnswerCorrect(), text);
    // Stays 8 in every row: it counts the taps asked for, not those made.
    QCOMPARE(mDrill->complexExpected, 8);
    QCOMPARE(mDrill->complexCorrect, onTime);
    QCOMPARE(mDrill->complexIncorrect, errors);
    QCOMPARE(mDrill->tapping->counts.count(Tapping::Tap_WrongSide), wrongSide);

    // The assessor marks the same taps of the filled question alike.
    TDrill::Question question;
    TZDruStiAssessor assessor;
    QVERIFY(mDrill->fillQuestion(question, &assessor));
    TDrill::UserAnswer answer;
    // The assessor gets the taps with the answer and does not need the drill's recorded ones, so
    // both ways of marking are tested with one script.
    answer.tapping = taps;
    TDrill::Feedback feedback;
    TTaskResult result;
    // Must be true for the wrong answers too: it reports that marking worked, while the verdict is
    // in the feedback.
    QVERIFY(assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(feedback.complexCorrect, onTime);
    QCOMPARE(feedback.complexIncorrect, errors);
}

QTEST_MAIN(TstZDruStiDrill)
#include "tst_z_drusti_drill.moc"
