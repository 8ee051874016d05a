/*
 * Checks how drill answers given on a notation score are compared with the correct notation and
 * counted. Table rows name score files and the outcome; a test body loads them through load(),
 * runs the comparison and checks the returned text, the counts and the marks left in a feedback
 * score. The static compare functions of TGenericDrillInfo get scores and counters directly, while
 * the engine functions run on an EngineRun, whose engine reads scores and options from its own
 * state and stores the counts in its drill. Counters are preset to -1 where a test must show that
 * a refused comparison stores nothing. Chord and harmony data go into process-wide instances in
 * initTestCase(), which Qt Test runs before the test functions.
 */
#include "packaged_test_database.h"

#include "content/harmony/har_data.h"
#include "content/library/content_question.h"
#include "content/theory_reference/chord_data.h"
#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_topic.h"
#include "core/task_result.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/part/notation_part_list.h"
#include "notation/symbols/notation_key_sig.h"
#include "test_paths.h"
#include "topics/drill/drill_user_answer.h"

#include <QtTest/QTest>

#include <memory>

using Score = QSharedPointer<TNotationScore>;

namespace {

// The text a comparison returns for an answer that was compared and found wrong. An empty string
// means right, and other texts are errors for answers that could not be compared, so the tables
// tell three outcomes apart with one string column.
const QString Incorrect = QStringLiteral("Incorrect.");

// A score of the scores folder, laid out; null for an empty name.
Score load(const QString &name)
{
    // Rows use an empty name to stand for a missing score, so this is a wanted result and gives no
    // warning.
    if (name.isEmpty())
        return {};
    // A file that fails to load also ends in a null score, but with its name and error in the log.
    // The row that uses it then fails on a "missing" text or on a null check, and the warning
    // tells why.
    Score score = Score::create();
    const QString error = score->LoadFile(kdTestPath(KD_COMPARE_SCORES "/") + name);
    if (!error.isEmpty()) {
        qWarning("%s: %s", qPrintable(name), qPrintable(error));
        return {};
    }
    // The selection is applied before Relayout(), so the layout is made for the measures that
    // remain in use.
    if (!score->librarySelectedMeasures.isEmpty())
        score->LibrarySelectedMeasuresApply();
    score->Relayout();
    return score;
}

// A library drill of its own whose engine the wrappers store the counts in.
struct EngineRun
{
    // Builds the chain from topic through drill to engine by address, so an EngineRun has to stay
    // where it was constructed while its parts are used.
    EngineRun()
        : topic(1000001)
        , drill(&topic, nullptr)
        , engine(&drill)
    {
        // This happens in the body because level is declared after drill: in the initialiser list
        // of drill it would not be constructed yet.
        drill.setSingleLevel(&level, {});
        // Tests write the chord, highlight and first-note settings straight into this question, so
        // it must exist before the first of them is set.
        engine.state.question = QSharedPointer<TContentQuestion>::create();
    }

    // Members are constructed in this order and destroyed in reverse. The drill takes the address
    // of topic and the engine that of drill, so topic has to come first and engine after drill.
    TGenericTopic topic;
    TGenericDrill drill;
    TGenericLevel level;
    TGenericDrillInfo engine;
};

} // namespace

// Qt Test calls a slot once for each row of the slot with the same name and the ending _data, or
// once if there is no such slot. Rows share no score, since each call loads its own files; what
// they do share is the chord and harmony data.
class TstGenericDrillInfoCompare : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void barLines_data();
    void barLines();
    void barLinesMarkTheAnswer();
    void beaming_data();
    void beaming();
    void chordSymbols_data();
    void chordSymbols();
    void chordBoxesMarkTheAnswerCopies();
    void assessChordSymbols_data();
    void assessChordSymbols();
    void assessBeaming();

    void highlightMeasures_data();
    void highlightMeasures();
    void assessHighlightMeasures_data();
    void assessHighlightMeasures();
    void highlightNotes_data();
    void highlightNotes();
    void keySignature_data();
    void keySignature();
    void notation_data();
    void notation();
    void updateNotation_data();
    void updateNotation();
    void notationButtons_data();
    void notationButtons();
    void notationCombos_data();
    void notationCombos();
    void assessNotationWidgets();

private:
    // A member rather than a local of initTestCase(), so it lives as long as the test object.
    TPackagedTestDatabase mDatabases{QStringLiteral("compare")};
};

// If a check fails here, Qt Test runs none of the test functions, so missing chord data shows up
// as one failure and not as many wrong counts.
void TstGenericDrillInfoCompare::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    // The chord loader returns success and leaves its reason in result, which is printed on
    // failure. The harmony loader below reports through the string list instead, so an empty list
    // is its sign of success.
    QVERIFY2(TChordData::instance()->readDB(result, database), qPrintable(result.fullMessage()));
    QStringList errors;
    THarData::instance().loadHarmonyData(database, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void TstGenericDrillInfoCompare::barLines_data()
{
    // The counts refer to bar lines. In partsShown, 0 means the compare score was left empty, 1
    // that a right answer shows one staff, and 2 that a wrong answer shows the correct staff and
    // the student's.
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("incorrect");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("partsShown");

    const QString three = QStringLiteral("bar_lines_question_three_bars.xml");
    QTest::newRow("exact") << three << "bar_lines_answer_exact.xml" << QString() << 2 << 0 << 2 << 1;
    QTest::newRow("one added, one missed")
        << three << "bar_lines_answer_one_added_one_missed.xml" << Incorrect << 2 << 2 << 1 << 2;
    QTest::newRow("one missing") << three << "bar_lines_answer_one_missing.xml" << Incorrect << 2 << 1 << 1 << 2;
    // With no line to draw, drawing none is a right answer: the result is empty although all three
    // counts are 0.
    QTest::newRow("single bar answered with none")
        << "bar_lines_single_bar.xml" << "bar_lines_single_bar.xml" << QString() << 0 << 0 << 0 << 1;
    // The empty name makes load() return null for the question. The counts of -1 are the test's
    // start values, left as they were.
    QTest::newRow("no question") << QString() << "bar_lines_answer_exact.xml"
                                 << "compareBarLines: notationCorrect missing or not only one part." << -1 << -1 << -1
                                 << 0;
    QTest::newRow("answer of two parts")
        << three << "bar_lines_two_parts.xml" << "compareBarLines: notationAnswer missing or not only one part." << -1
        << -1 << -1 << 0;
}

void TstGenericDrillInfoCompare::barLines()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(QString, result);
    QFETCH(int, expected);
    QFETCH(int, incorrect);
    QFETCH(int, correct);
    QFETCH(int, partsShown);

    const Score compare = Score::create();
    // A start value that no count can reach, so a comparison that returns early is told from one
    // that counted 0.
    int e = -1;
    int i = -1;
    int c = -1;
    QCOMPARE(TGenericDrillInfo::compareBarLines(load(question), load(answer), compare, e, i, c), result);
    QCOMPARE(e, expected);
    QCOMPARE(i, incorrect);
    QCOMPARE(c, correct);
    // Checked for refused answers too, where the compare score must still have no parts.
    QCOMPARE(compare->PartCount(), partsShown);
}

void TstGenericDrillInfoCompare::barLinesMarkTheAnswer()
{
    // Uses the files of the row with one line added and one missed, since a right answer gives no
    // second staff to look at.
    const Score compare = Score::create();
    int e = 0;
    int i = 0;
    int c = 0;
    QCOMPARE(TGenericDrillInfo::compareBarLines(load(QStringLiteral("bar_lines_question_three_bars.xml")),
                                                load(QStringLiteral("bar_lines_answer_one_added_one_missed.xml")),
                                                compare, e, i, c),
             Incorrect);
    // The two staves stand apart, each named, and the bar line the student added is red.
    QVERIFY(!compare->systemLineDraw);
    QVERIFY(compare->partNamesDraw);
    QCOMPARE(compare->Part(0)->partName, QStringLiteral("Correct answer"));
    QCOMPARE(compare->Part(1)->partName, QStringLiteral("Your answer"));
    // Different group numbers go with the two staves standing apart.
    QCOMPARE(compare->Part(0)->partGroup, 1);
    QCOMPARE(compare->Part(1)->partGroup, 2);
    // Measures are indexed from 0, so the added line belongs to the second measure. The black line
    // of measure 0 shows that the colour is set for a single measure and not for the whole part.
    QCOMPARE(compare->Part(1)->MeasureAt(1)->barLineColor, QColor(Qt::red));
    QCOMPARE(compare->Part(1)->MeasureAt(0)->barLineColor, QColor(Qt::black));
}

void TstGenericDrillInfoCompare::beaming_data()
{
    // The accepted beamings are tried in list order, and choice is the index of the one the answer
    // is measured against.
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("incorrect");
    QTest::addColumn<int>("correct");
    // The student selected the answer's part.
    QTest::addColumn<bool>("partSelected");

    const QString fours = QStringLiteral("beaming_4_4.xml");
    const QString pairs = QStringLiteral("beaming_2_2_2_2.xml");
    const QString threes = QStringLiteral("beaming_3_3_2.xml");
    QTest::newRow("first accepted beaming") << QStringList{fours, pairs} << fours << QString() << 0 << 8 << 0 << 8
                                            << false;
    // The list is the other way round than in the row above, so the exact match sits at index 1
    // and must be found although index 0 was tried first.
    QTest::newRow("second accepted beaming") << QStringList{pairs, fours} << fours << QString() << 1 << 8 << 0 << 8
                                             << false;
    // The answer differs from the second beaming in 2 of 8 places. Because a tie keeps the first,
    // choice 1 also proves that the first beaming has more than 2 wrong.
    QTest::newRow("nearer second") << QStringList{threes, pairs} << fours << Incorrect << 1 << 8 << 2 << 6 << false;
    // Both entries are the same file and have 2 wrong, so a later beaming replaces an earlier one
    // only when it has fewer mistakes.
    QTest::newRow("a tie keeps the first") << QStringList{pairs, pairs} << fours << Incorrect << 0 << 8 << 2 << 6
                                           << false;
    // Without editable voices the selected part's first voice is the answer, unless the
    // score marks voices editable one by one.
    QTest::newRow("selected part") << QStringList{fours} << "beaming_no_answer_voice.xml" << QString() << 0 << 8 << 0
                                   << 8 << true;
    // Nothing is compared: the answer's choice stays as it was.
    QTest::newRow("no voice to compare")
        << QStringList{fours} << "beaming_no_answer_voice.xml" << "compareBeaming: partVoices list is empty." << 5
        << -1 << -1 << -1 << false;
    // The part is selected as in the passing row, but here the score's voice flags keep the first
    // voice from being taken, so there is still no voice to compare.
    QTest::newRow("voice flags, none editable")
        << QStringList{fours} << "beaming_voice_flags_none_editable.xml" << "compareBeaming: partVoices list is empty."
        << 5 << -1 << -1 << -1 << true;
}

void TstGenericDrillInfoCompare::beaming()
{
    QFETCH(QStringList, accepted);
    QFETCH(QString, answer);
    QFETCH(QString, result);
    QFETCH(int, choice);
    QFETCH(int, expected);
    QFETCH(int, incorrect);
    QFETCH(int, correct);
    QFETCH(bool, partSelected);

    TNotationPartList correctParts;
    QList<QPair<QString, QString>> groupings;
    for (const QString &name : accepted) {
        const Score score = load(name);
        // Stops the test before the null pointer of a failed load is used on the next line.
        QVERIFY(score);
        // A clone is stored because the loaded score is local to this turn of the loop and its own
        // parts go with it.
        correctParts.Append(score->Part(0)->Clone(true, false, true));
        // One pair for each accepted beaming, in the same order. The texts are alike for all of
        // them, as the checks here depend on how many there are and not on what they say.
        groupings.append({QStringLiteral("4,4"), QStringLiteral("2,2")});
    }
    const Score answerScore = load(answer);
    // Set before the comparison, which looks at this flag when the score offers no editable voice.
    answerScore->Part(0)->highlighted = partSelected;
    TNotationPartList clones;
    TDrill::UserAnswer userAnswer;
    // No list in the table has more than two beamings, so 5 is never a valid index. A refused
    // comparison must leave it, while a completed one replaces it by 0 or 1.
    userAnswer.choice = 5;
    int e = -1;
    int i = -1;
    int c = -1;
    QCOMPARE(TGenericDrillInfo::compareBeaming(answerScore, answerScore, clones, groupings, correctParts, userAnswer, e,
                                               i, c),
             result);
    QCOMPARE(userAnswer.choice, choice);
    QCOMPARE(e, expected);
    QCOMPARE(i, incorrect);
    QCOMPARE(c, correct);
    // After a completed comparison, choice must be usable as an index into the clones: with choice
    // 1 there have to be at least two. Refused answers give no such promise.
    if (result.isEmpty() || result == Incorrect)
        QVERIFY(clones.Count() > choice);

    // The accepted beamings and their groupings go in pairs.
    groupings.removeLast();
    // The last grouping is gone, so one accepted beaming now faces 0 groupings, or two face 1, and
    // both are refused. Only the start of the message is compared, which makes the check fit
    // either case. It comes last because it reuses the counters and the answer record.
    QVERIFY(TGenericDrillInfo::compareBeaming(answerScore, answerScore, clones, groupings, correctParts, userAnswer, e,
                                              i, c)
                .startsWith(QStringLiteral("compareBeaming: correct parts count")));
}

void TstGenericDrillInfoCompare::chordSymbols_data()
{
    // The flag columns are copied into the compare settings. Points (expected, incorrect) and
    // wrongBoxes are separate tallies: a box may be worth more than one point, and in the jazz
    // rows wrongBoxes stays 0 even for a wrong chord.
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("jazz");
    QTest::addColumn<bool>("firstGiven");
    QTest::addColumn<bool>("inversions");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("incorrect");
    QTest::addColumn<int>("wrongBoxes");
    // Rows the feedback keeps beyond the question's: the answer rows of a wrong answer.
    QTest::addColumn<int>("answerRows");

    const QString three = QStringLiteral("chords_question_three_boxes.xml");
    QTest::newRow("boxes right") << three << "chords_answer_right.xml" << false << false << false << QString() << 3 << 0
                                 << 0 << 0;
    // One wrong box costs 1 of 3 points and adds a single answer row that holds the student's
    // chords.
    QTest::newRow("boxes, one wrong") << three << "chords_answer_last_wrong.xml" << false << false << false << QString()
                                      << 3 << 1 << 1 << 1;
    // This row and the next use the same two files. With inversions left out the answer has 0
    // wrong, and with them assessed 1 of 3.
    QTest::newRow("inversion not assessed") << three << "chords_answer_first_inversion.xml" << false << false << false
                                            << QString() << 3 << 0 << 0 << 0;
    QTest::newRow("inversion assessed") << three << "chords_answer_first_inversion.xml" << false << false << true
                                        << QString() << 3 << 1 << 1 << 1;
    // A column without a box makes the answer impossible to line up with the question, so it is
    // refused instead of being scored as one mistake.
    QTest::newRow("box missing") << three << "chords_answer_one_box_short.xml" << false << false << false
                                 << "compareChordSymbols: answer box count 2 != question box count 3." << 0 << 0 << 0
                                 << 0;
    // Boxes are paired by column and must agree in bar and offset. Here the second answer box
    // stands at offset 2400 where the question has 4800, and the message lists both places.
    QTest::newRow("box moved") << three << "chords_answer_box_moved.xml" << false << false << false
                               << "Mismatching chords at colIndex 1 barIndex, barOffset, row0Num, row1Num:  question 0, "
                                  "4800, 13, -1.  answer 0, 2400, 13, -1."
                               << 0 << 0 << 0 << 0;

    // The box at the key change asks for the key: it is worth a key point and a chord point,
    // and a wrong key loses the chord point too.
    const QString keyChange = QStringLiteral("chords_question_key_change.xml");
    // The box at the key change brings 2 of the 4 points, which leaves 2 for the other boxes.
    QTest::newRow("key change right") << keyChange << "chords_answer_key_change_right.xml" << false << false << false
                                      << QString() << 4 << 0 << 0 << 0;
    // Both points of that box are lost, so incorrect is 2 while wrongBoxes is 1.
    QTest::newRow("key change, wrong key") << keyChange << "chords_answer_key_change_wrong_key.xml" << false << false
                                           << false << QString() << 4 << 2 << 1 << 1;
    // A key that was not entered costs as much as a wrong one; the answer is still compared and
    // not refused.
    QTest::newRow("key change, key not entered") << keyChange << "chords_answer_key_change_unanswered.xml" << false
                                                 << false << false << QString() << 4 << 2 << 1 << 1;

    const QString twoRows = QStringLiteral("chords_question_two_rows.xml");
    QTest::newRow("two rows right") << twoRows << "chords_answer_two_rows_right.xml" << false << false << false
                                    << QString() << 4 << 0 << 0 << 0;
    // Two chords at the same place may be entered in either row: the crossed answer gets the same
    // 4 of 4 as the straight one.
    QTest::newRow("two rows entered the other way round") << twoRows << "chords_answer_two_rows_crossed.xml" << false
                                                          << false << false << QString() << 4 << 0 << 0 << 0;
    // A missing second box in a column is a mistake worth 1 point, unlike a missing column, which
    // is refused.
    QTest::newRow("two rows answered with one box") << twoRows << "chords_answer_two_rows_one_box.xml" << false
                                                    << false << false << QString() << 4 << 1 << 1 << 1;

    const QString c7g = QStringLiteral("jazz_question_c7_g.xml");
    // Each chord here brings 5 points, so the two chords give 10, and the rows with a single chord
    // give 5.
    QTest::newRow("jazz right") << c7g << "jazz_answer_c7_g.xml" << true << false << false << QString() << 10 << 0 << 0
                                << 0;
    // A bass note that the question does not have adds 2 points to what is expected and loses them
    // again: 12 expected, 2 incorrect, and the 10 points of the right chords remain.
    QTest::newRow("jazz slash chord for none") << c7g << "jazz_answer_c7_over_e_g.xml" << true << false << false
                                               << QString() << 12 << 2 << 0 << 1;
    QTest::newRow("jazz wrong tonality") << c7g << "jazz_answer_cm7_g.xml" << true << false << false << QString() << 10
                                         << 2 << 0 << 1;
    // The same files as in the row above, but the given first chord is left out of the count. That
    // takes away its 5 points together with its 2 mistakes, so the answer is right with 5 of 5.
    QTest::newRow("jazz wrong first chord given") << c7g << "jazz_answer_cm7_g.xml" << true << true << false
                                                  << QString() << 5 << 0 << 0 << 0;
    // The root is judged by sound and not by spelling: C sharp passes for D flat, whereas D in the
    // next row costs 2 of 5 points.
    QTest::newRow("jazz enharmonic root") << "jazz_question_d_flat.xml" << "jazz_answer_c_sharp.xml" << true << false
                                          << false << QString() << 5 << 0 << 0 << 0;
    QTest::newRow("jazz wrong root") << "jazz_question_d_flat.xml" << "jazz_answer_d.xml" << true << false << false
                                     << QString() << 5 << 2 << 0 << 1;
    // With the only chord given, nothing is left to assess. The comparison still succeeds, with 0
    // points.
    QTest::newRow("jazz only chord given") << "jazz_question_d_flat.xml" << "jazz_answer_d.xml" << true << true << false
                                           << QString() << 0 << 0 << 0 << 0;
    QTest::newRow("jazz chord missing")
        << c7g << "jazz_answer_c7_only.xml" << true << false << false
        << "compareChordSymbolsJazz: answer chords count 1 != question chords count 2." << 0 << 0 << 0 << 0;
}

void TstGenericDrillInfoCompare::chordSymbols()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(bool, jazz);
    QFETCH(bool, firstGiven);
    QFETCH(bool, inversions);
    QFETCH(QString, error);
    QFETCH(int, expected);
    QFETCH(int, incorrect);
    QFETCH(int, wrongBoxes);
    QFETCH(int, answerRows);

    // As the drill assesses: the feedback score is the correct notation, a copy of the question.
    const Score feedback = load(question);
    QVERIFY(feedback);
    // Taken before the comparison, which adds its answer rows to this very score. The flag selects
    // the side: jazz symbols are counted in the rows above the staff, chord boxes in those below.
    const int questionRows = feedback->RowCount(jazz);
    TChordSymbolCompare compare;
    compare.jazz = jazz;
    compare.firstChordGiven = firstGiven;
    compare.notationCorrect = feedback;
    compare.notationFeedback = feedback;
    compare.notationAnswer = load(answer);
    compare.showAnswerRows = true;
    compare.assessInversions = inversions;
    TTaskResult result;
    // The return value tells whether a comparison was possible, not whether the answer is right,
    // so rows with wrong chords expect true as well.
    QCOMPARE(TGenericDrillInfo::compareChordSymbols(result, compare), error.isEmpty());
    // Refused rows end here, and the zeros in their count columns are therefore never looked at.
    if (!error.isEmpty()) {
        QCOMPARE(result.fullMessage(), error);
        QCOMPARE(result.errorType(), TErrorTypeNS::etInvalidUserAnswer);
        return;
    }
    QCOMPARE(compare.expected, expected);
    QCOMPARE(compare.incorrect, incorrect);
    // An added bass note raises expected and incorrect alike, so for chord symbols the three
    // counts add up in every row.
    QCOMPARE(compare.correct, expected - incorrect);
    QCOMPARE(compare.wrongBoxes, wrongBoxes);
    QCOMPARE(feedback->RowCount(jazz) - questionRows, answerRows);
}

void TstGenericDrillInfoCompare::chordBoxesMarkTheAnswerCopies()
{
    // The question serves as correct notation and as feedback at once, so the copies of the answer
    // end up under the question's own row.
    const Score feedback = load(QStringLiteral("chords_question_three_boxes.xml"));
    const Score answer = load(QStringLiteral("chords_answer_last_wrong.xml"));
    TChordSymbolCompare compare;
    compare.notationCorrect = feedback;
    compare.notationFeedback = feedback;
    compare.notationAnswer = answer;
    compare.showAnswerRows = true;
    TTaskResult result;
    QVERIFY(TGenericDrillInfo::compareChordSymbols(result, compare));
    // The copies below the question's row carry the marks; the student's boxes stay as they were.
    const QList<TNotationBarChord *> copies = feedback->BarChordList(false, 1);
    // All three boxes are copied and not just the wrong one, so the index of a copy is the index
    // of the student's box.
    QCOMPARE(copies.size(), 3);
    QVERIFY(copies.at(0)->isCorrect);
    QVERIFY(copies.at(1)->isCorrect);
    QVERIFY(!copies.at(2)->isCorrect);
    QCOMPARE(copies.at(2)->ChordNum(), 10);
    // The third box is wrong, yet it must not be marked here: the mark belongs to its copy in the
    // feedback.
    for (const TNotationBarChord *box : answer->BarChordList(false, 0))
        QVERIFY(box->isCorrect);
    QCOMPARE(feedback->libraryFiguredQuestionRows, 1);
    QCOMPARE(feedback->mouseMode, int(TNotationMouseModeNS::SelectToPlay));

    // Without room for the answer rows the student's boxes are marked, and a missing
    // score is refused.
    const Score again = load(QStringLiteral("chords_answer_last_wrong.xml"));
    // The answer is its own feedback here, and showAnswerRows is not set. No copies are made, so
    // the mark lands on the third box of row 0 of the student's score.
    TChordSymbolCompare inPlace;
    inPlace.notationCorrect = load(QStringLiteral("chords_question_three_boxes.xml"));
    inPlace.notationFeedback = again;
    inPlace.notationAnswer = again;
    QVERIFY(TGenericDrillInfo::compareChordSymbols(result, inPlace));
    QVERIFY(!again->BarChordList(false, 0).at(2)->isCorrect);
    // Only the correct notation is set. The result object has already been through two successful
    // comparisons and must now hold this one message and nothing from before.
    TChordSymbolCompare missing;
    missing.notationCorrect = feedback;
    QVERIFY(!TGenericDrillInfo::compareChordSymbols(result, missing));
    QCOMPARE(result.fullMessage(), QStringLiteral("compareChordSymbols: notationAnswer is missing."));
}

void TstGenericDrillInfoCompare::assessChordSymbols_data()
{
    // The counts column holds expected, incorrect and correct in that order, which is the order
    // the test reads them from the drill.
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("chordType");
    QTest::addColumn<bool>("firstGiven");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QList<int>>("counts");

    // Stored as int because Qt Test checks the type of each value against its column, and an
    // enumerator would not match a column of int.
    const int figured = TContentQuestion::EnterChordFigured;
    const int jazz = TContentQuestion::EnterChordJazz;
    QTest::newRow("boxes right") << "chords_question_three_boxes.xml" << "chords_answer_right.xml" << figured << false
                                 << QString() << QList<int>{3, 0, 3};
    QTest::newRow("boxes wrong") << "chords_question_three_boxes.xml" << "chords_answer_last_wrong.xml" << figured
                                 << false << Incorrect << QList<int>{3, 1, 2};
    // The wrong chord is the first one and given, so its 5 points drop out and the remaining chord
    // gives 5 of 5. The next row assesses it too and comes to 2 wrong of 10.
    QTest::newRow("jazz, wrong chord given") << "jazz_question_c7_g.xml" << "jazz_answer_cm7_g.xml" << jazz << true
                                             << QString() << QList<int>{5, 0, 5};
    QTest::newRow("jazz wrong") << "jazz_question_c7_g.xml" << "jazz_answer_cm7_g.xml" << jazz << false << Incorrect
                                << QList<int>{10, 2, 8};
    // Errors come back as the task result's message, and no counts are stored.
    QTest::newRow("box missing") << "chords_question_three_boxes.xml" << "chords_answer_one_box_short.xml" << figured
                                 << false << "compareChordSymbols: answer box count 2 != question box count 3."
                                 << QList<int>{-1, -1, -1};
}

void TstGenericDrillInfoCompare::assessChordSymbols()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(int, chordType);
    QFETCH(bool, firstGiven);
    QFETCH(QString, result);
    QFETCH(QList<int>, counts);

    EngineRun run;
    // Makes the row with the missing box meaningful: its expected counts of -1 can only be met if
    // the engine stores none.
    run.drill.setComplexResult(-1, -1, -1);
    // The chord type decides whether boxes or jazz symbols are compared, so it has to be set
    // before the assessment, as do both scores.
    run.engine.state.question->enterChordSymbolType = chordType;
    run.engine.state.question->displayFirstNote = firstGiven;
    run.engine.compareCopyNotation = load(question);
    run.engine.answerNotation = load(answer);
    QCOMPARE(run.engine.assessChordSymbols(), result);
    // The outer parentheses are needed: the preprocessor would otherwise split the braced list at
    // its commas and pass too many arguments to the macro.
    QCOMPARE((QList<int>{run.drill.complexExpected, run.drill.complexIncorrect, run.drill.complexCorrect}), counts);
    // The feedback is a copy: the compare notation keeps its own rows.
    QVERIFY(run.engine.feedbackNotation);
    QVERIFY(run.engine.feedbackNotation != run.engine.compareCopyNotation);
    // A wrong answer adds a row to the feedback. One row here shows that it was not added to the
    // score the feedback was copied from.
    QCOMPARE(run.engine.compareCopyNotation->RowCount(chordType == TContentQuestion::EnterChordJazz), 1);
}

void TstGenericDrillInfoCompare::assessBeaming()
{
    EngineRun run;
    run.engine.answerNotation = load(QStringLiteral("beaming_4_4.xml"));
    run.engine.correctNotation = load(QStringLiteral("beaming_3_3_2.xml"));
    // The list pointer starts out unset for this drill, so the test creates it before adding the
    // accepted parts.
    run.engine.state.beamingCorrectParts = QSharedPointer<TNotationPartList>::create();
    // Threes come first and pairs second. The answer beamed in fours is nearer to the pairs, so
    // the engine must record index 1, with 2 of 8 wrong, as compareBeaming() does for the same
    // files.
    for (const QString &name : {QStringLiteral("beaming_3_3_2.xml"), QStringLiteral("beaming_2_2_2_2.xml")}) {
        run.engine.state.beamingCorrectParts->Append(load(name)->Part(0)->Clone(true, false, true));
        run.engine.state.beamingGroupings.append({QStringLiteral("3,3,2"), QStringLiteral("2,2")});
    }
    QCOMPARE(run.engine.assessBeaming(), Incorrect);
    QCOMPARE(run.engine.answerRecord->choice, 1);
    QCOMPARE((QList<int>{run.drill.complexExpected, run.drill.complexIncorrect, run.drill.complexCorrect}),
             (QList<int>{8, 2, 6}));
    // One part for each accepted beaming, so the recorded choice can be used as an index here.
    QCOMPARE(run.engine.state.beamingParts->Count(), 2);

    // Without accepted beamings there is nothing to choose, and nothing is stored.
    run.drill.setComplexResult(-1, -1, -1);
    // Both are emptied together because accepted beamings and groupings go in pairs, and unequal
    // numbers would be a different error.
    run.engine.state.beamingCorrectParts.reset();
    run.engine.state.beamingGroupings.clear();
    QCOMPARE(run.engine.assessBeaming(), QStringLiteral("compareBeaming: beamingCorrectIndex has not been set."));
    QCOMPARE(run.drill.complexExpected, -1);
}

void TstGenericDrillInfoCompare::highlightMeasures_data()
{
    // The select mode sets the size of one item. The two scores must have the same number of parts
    // and bars, or the answer is refused.
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("selectMode");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("agrees");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("incorrect");
    // Counts of Correct, Missed and Extra.
    QTest::addColumn<QList<int>>("counts");

    using namespace TNotationSelectModeNS;
    const QString bar2 = QStringLiteral("highlight_bar_2.xml");
    const QString measure12 = QStringLiteral("highlight_measure_1_2.xml");
    const QString measures = QStringLiteral("highlight_measures_1_2_and_1_3.xml");
    // A bar spans both parts and a part all three bars, yet each is one item.
    QTest::newRow("bar of two parts") << bar2 << bar2 << int(SelectModeHighlightBars) << QString() << true << 1 << 0
                                      << QList<int>{1, 0, 0};
    // An extra item is added to what is expected: 1 wanted bar and 1 extra give 2 expected, 1
    // incorrect and 1 correct. Expected is thus the sum of the three counts in the last column.
    QTest::newRow("extra bar") << bar2 << "highlight_bars_2_and_3.xml" << int(SelectModeHighlightBars) << QString()
                               << false << 2 << 1 << QList<int>{1, 0, 1};
    QTest::newRow("part of three bars") << "highlight_part_2.xml" << "highlight_part_2.xml"
                                        << int(SelectModeHighlightParts) << QString() << true << 1 << 0
                                        << QList<int>{1, 0, 0};
    // This row and the next swap question and answer. The totals stay at 2 and 1, and only the
    // last column tells an extra measure from a missed one.
    QTest::newRow("extra measure") << measure12 << measures << int(SelectModeHighlightMeasures) << QString() << false
                                   << 2 << 1 << QList<int>{1, 0, 1};
    QTest::newRow("missed measure") << measures << measure12 << int(SelectModeHighlightMeasures) << QString() << false
                                    << 2 << 1 << QList<int>{1, 1, 0};
    // Refused even though both scores agree, because a question without a highlighted measure
    // gives nothing to count.
    QTest::newRow("nothing to find") << "highlight_nothing.xml" << "highlight_nothing.xml" << int(SelectModeHighlightMeasures)
                                     << "No highlighted measures in question." << false << 0 << 0 << QList<int>{};
    QTest::newRow("parts differ") << measure12 << "highlight_one_part.xml" << int(SelectModeHighlightMeasures)
                                  << "Mismatching number of parts 2 comparing measure highlights.  Answer has 1 parts."
                                  << false << 0 << 0 << QList<int>{};
    QTest::newRow("bars differ") << measure12 << "highlight_four_bars.xml" << int(SelectModeHighlightMeasures)
                                 << "Mismatching number of bars 3 comparing measure highlights.  Answer has 4 bars."
                                 << false << 0 << 0 << QList<int>{};
    QTest::newRow("no answer") << measure12 << QString() << int(SelectModeHighlightMeasures)
                               << "compareHighlightMeasures: notationAnswer is missing." << false << 0 << 0
                               << QList<int>{};
}

void TstGenericDrillInfoCompare::highlightMeasures()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(int, selectMode);
    QFETCH(QString, error);
    QFETCH(bool, agrees);
    QFETCH(int, expected);
    QFETCH(int, incorrect);
    QFETCH(QList<int>, counts);

    const Score answerScore = load(answer);
    TTaskResult result;
    Tapping::TapCounts tapCounts;
    // A leftover from an earlier use of the counts. The check for 0 at the end proves that the
    // comparison clears the old numbers before it fills in its own.
    tapCounts.counts[Tapping::Tap_Late] = 9;
    TGenericDrillInfo::CompareVerdict verdict;
    int e = -1;
    int i = -1;
    int c = -1;
    const bool made = TGenericDrillInfo::compareHighlightMeasures(result, load(question), answerScore, selectMode,
                                                                  tapCounts, verdict, e, i, c);
    QCOMPARE(made, error.isEmpty());
    if (!made) {
        QCOMPARE(result.fullMessage(), error);
        // Of the counters only this one is checked after a refusal; the remaining columns of such
        // rows are placeholders that are not read.
        QCOMPARE(e, -1);
        return;
    }
    // Whether the answer is right comes from the verdict. The return value is true for wrong
    // answers too, as long as they could be compared.
    QCOMPARE(verdict.agrees, agrees);
    QCOMPARE(e, expected);
    QCOMPARE(i, incorrect);
    QCOMPARE(c, expected - incorrect);
    QVERIFY(tapCounts.highlightNames);
    // The tallies are shared with tapping drills: the on-time slot holds the correct items, the
    // early slot the missed ones and the extra slot the extra ones.
    QCOMPARE((QList<int>{tapCounts.count(Tapping::Tap_OnTime), tapCounts.count(Tapping::Tap_Early),
                         tapCounts.count(Tapping::Tap_Extra)}),
             counts);
    QCOMPARE(tapCounts.count(Tapping::Tap_Late), 0);
}

void TstGenericDrillInfoCompare::assessHighlightMeasures_data()
{
    QTest::addColumn<int>("highlightType");
    QTest::addColumn<QList<int>>("counts");

    // The question's highlight type decides what one item is: a measure, or a whole bar.
    QTest::newRow("measures") << int(TContentQuestion::HighlightMeasures) << QList<int>{4, 2, 2};
    // The files highlight bar 2 and bars 2 and 3 in two parts. Counted as measures that is 2
    // wanted and 2 extra, so 4, 2, 2; counted as bars the two parts merge into 1 wanted and 1
    // extra, so 2, 1, 1.
    QTest::newRow("bars") << int(TContentQuestion::HighlightBars) << QList<int>{2, 1, 1};
}

void TstGenericDrillInfoCompare::assessHighlightMeasures()
{
    QFETCH(int, highlightType);
    QFETCH(QList<int>, counts);

    EngineRun run;
    run.engine.state.question->enterHighlightType = highlightType;
    run.engine.correctNotation = load(QStringLiteral("highlight_bar_2.xml"));
    run.engine.answerNotation = load(QStringLiteral("highlight_bars_2_and_3.xml"));
    QCOMPARE(run.engine.assessHighlightMeasures(), Incorrect);
    QCOMPARE((QList<int>{run.drill.complexExpected, run.drill.complexIncorrect, run.drill.complexCorrect}), counts);
    // The answer contains the whole wanted bar, so no item is missed and the mistakes are all
    // extras.
    QCOMPARE(run.engine.state.resultCounts.count(Tapping::Tap_Extra), counts.at(1));

    // The engine is used again after a completed assessment and must report the missing answer
    // instead of its earlier result.
    run.engine.answerNotation.reset();
    QCOMPARE(run.engine.assessHighlightMeasures(), QStringLiteral("compareHighlightMeasures: notationAnswer is missing."));
}

void TstGenericDrillInfoCompare::highlightNotes_data()
{
    // Unlike highlighted measures, an extra note does not raise the expected number, so correct
    // and incorrect together may exceed it.
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("incorrect");
    QTest::addColumn<int>("correct");

    const QString question = QStringLiteral("notes_highlight_2_and_4.xml");
    QTest::newRow("right") << question << question << QString() << 2 << 0 << 2;
    // Every wanted note found, and one more: wrong although correct equals expected.
    QTest::newRow("one extra") << question << "notes_highlight_1_2_and_4.xml" << Incorrect << 2 << 1 << 2;
    QTest::newRow("one missed") << question << "notes_highlight_2.xml" << Incorrect << 2 << 1 << 1;
    // The question has no highlighted note, so the answer is refused whatever it holds, and the
    // drill keeps its -1 values.
    QTest::newRow("nothing to find") << "notes_highlight_none.xml" << question << "No highlighted notes in question."
                                     << -1 << -1 << -1;
    // Notes are matched between two equal rhythms. Where the rhythms differ there is no pairing,
    // and this is an error and not a wrong answer.
    QTest::newRow("other rhythm") << question << "notes_highlight_other_rhythm.xml"
                                  << "Internal mismatch comparing highlights." << -1 << -1 << -1;
}

void TstGenericDrillInfoCompare::highlightNotes()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(QString, result);
    QFETCH(int, expected);
    QFETCH(int, incorrect);
    QFETCH(int, correct);

    // Through the engine, which stores the counts in its drill.
    EngineRun run;
    run.drill.setComplexResult(-1, -1, -1);
    run.engine.correctNotation = load(question);
    run.engine.answerNotation = load(answer);
    QCOMPARE(run.engine.assessHighlightNotes(), result);
    QCOMPARE(run.drill.complexExpected, expected);
    QCOMPARE(run.drill.complexIncorrect, incorrect);
    QCOMPARE(run.drill.complexCorrect, correct);
    // Refused rows have -1 here and leave no tallies to check.
    if (correct > 0) {
        QCOMPARE(run.engine.state.resultCounts.count(Tapping::Tap_OnTime), correct);
        // Extra and missed notes are both mistakes: the row with one extra gives 1 + 0, the row
        // with one missed 0 + 1, and incorrect is 1 in each.
        QCOMPARE(run.engine.state.resultCounts.count(Tapping::Tap_Extra) + run.engine.state.resultCounts.count(Tapping::Tap_Early),
                 incorrect);
    }
}

void TstGenericDrillInfoCompare::keySignature_data()
{
    // There is no column for the correct count, since the test derives it as expected minus
    // incorrect, or -1 for a refused answer.
    QTest::addColumn<QString>("correctKey");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("incorrect");

    const QString flats = QStringLiteral("keysig_correct_three_flats.xml");
    const QString cMajor = QStringLiteral("keysig_correct_c_major.xml");
    QTest::newRow("three flats") << flats << "keysig_answer_three_flats.xml" << QString() << 3 << 0;
    QTest::newRow("three sharps for three flats") << flats << "keysig_answer_three_sharps.xml" << Incorrect << 3 << 3;
    // All three flats are there, but their order counts too: 2 are wrong and 1 still scores.
    QTest::newRow("flats out of order") << flats << "keysig_answer_flats_out_of_order.xml" << Incorrect << 3 << 2;
    QTest::newRow("none for three flats") << flats << "keysig_answer_none.xml" << Incorrect << 3 << 3;
    // A key without accidentals is worth one item, so leaving the staff empty is a right answer
    // with 1 of 1 and not with 0 of 0.
    QTest::newRow("C major, none") << cMajor << "keysig_answer_none.xml" << QString() << 1 << 0;
    // Nothing was to be entered, so the three flats set the expected number themselves, and all 3
    // are wrong.
    QTest::newRow("C major, three flats") << cMajor << "keysig_answer_three_flats.xml" << Incorrect << 3 << 3;
    // A key signature answer has to be a single measure. Two are refused before anything is
    // stored.
    QTest::newRow("two measures") << flats << "keysig_answer_two_measures.xml" << "Invalid user answer notation" << -1
                                  << -1;
}

void TstGenericDrillInfoCompare::keySignature()
{
    QFETCH(QString, correctKey);
    QFETCH(QString, answer);
    QFETCH(QString, result);
    QFETCH(int, expected);
    QFETCH(int, incorrect);

    EngineRun run;
    run.drill.setComplexResult(-1, -1, -1);
    run.engine.correctNotation = load(correctKey);
    run.engine.answerNotation = load(answer);
    QCOMPARE(run.engine.compareKeySig(), result);
    QCOMPARE(run.drill.complexExpected, expected);
    QCOMPARE(run.drill.complexIncorrect, incorrect);
    QCOMPARE(run.drill.complexCorrect, expected < 0 ? -1 : expected - incorrect);
    // The marks go to a copy: the student's accidentals keep their colour.
    const TNotationKeySig &entered = run.engine.answerNotation->Part(0)->MeasureAt(0)->keySig;
    // The loop covers what the student entered. For an empty key signature it does not run, and
    // there is no colour to check.
    for (int n = 0; n < entered.Count(); ++n)
        QCOMPARE(entered.Item(n)->color, QColor(QColorConstants::Black));
}

void TstGenericDrillInfoCompare::notation_data()
{
    // The two mode columns select a comparison of pitches, over the whole voice or bar by bar.
    // With both false the voices are compared with their rhythm.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("pitchMode");
    QTest::addColumn<bool>("pitchBarsMode");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("incorrect");

    const QString pitch = QStringLiteral("notation_answer_one_pitch_wrong.xml");
    // The voice comparison counts the events, and the notes again where the rhythm differs.
    QTest::newRow("right") << "notation_question.xml" << false << false << QString() << 8 << 0;
    // The same answer file goes through all three ways of comparing, and each finds 1 mistake
    // among 8.
    QTest::newRow("pitch wrong") << pitch << false << false << Incorrect << 8 << 1;
    QTest::newRow("pitch wrong, pitches only") << pitch << true << false << Incorrect << 8 << 1;
    QTest::newRow("pitch wrong, pitches bar by bar") << pitch << false << true << Incorrect << 8 << 1;
    // The changed rhythm brings notes into the count a second time: expected rises from 8 to 9, 3
    // are incorrect and 6 correct.
    QTest::newRow("rhythm wrong") << "notation_answer_one_rhythm_wrong.xml" << false << false << Incorrect << 9 << 3;
    // The pitch in this file is wrong, but on a percussion staff it is not assessed, so the answer
    // gets the full 8 points.
    QTest::newRow("percussion scores rhythm only")
        << "notation_answer_percussion_pitch_wrong.xml" << false << false << QString() << 8 << 0;
    QTest::newRow("no voice in the answer")
        << "notation_answer_no_voice.xml" << false << false
        << "Mismatching number, or empty editable voices - question has 1, answer has 0" << -1 << -1;
}

void TstGenericDrillInfoCompare::notation()
{
    QFETCH(QString, answer);
    QFETCH(bool, pitchMode);
    QFETCH(bool, pitchBarsMode);
    QFETCH(QString, result);
    QFETCH(int, expected);
    QFETCH(int, incorrect);

    // Left at its defaults, so the rows differ only in the answer file and the two modes.
    TNotationCompareContext options;
    int e = -1;
    int i = -1;
    int c = -1;
    QCOMPARE(TGenericDrillInfo::compareNotation(pitchMode, pitchBarsMode, options,
                                                load(QStringLiteral("notation_question.xml")), load(answer), e, i, c),
             result);
    QCOMPARE(e, expected);
    QCOMPARE(i, incorrect);
    // Expected already includes the notes counted again, so this difference holds for the row with
    // the wrong rhythm too: 9 - 3 is 6.
    QCOMPARE(c, expected < 0 ? -1 : expected - incorrect);
}

void TstGenericDrillInfoCompare::updateNotation_data()
{
    // answerKept tells whether the engine still holds the answer score afterwards. It depends on
    // the notes alone: a wrong chord lets the score go, a wrong note keeps it.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("chordType");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("incorrect");
    QTest::addColumn<bool>("answerKept");

    const int figured = TContentQuestion::EnterChordFigured;
    // Four notes, each an event and a pitch, and three chord boxes.
    QTest::newRow("notes and chords right") << "update_answer_right.xml" << figured << QString() << 11 << 0 << false;
    QTest::newRow("one chord wrong") << "update_answer_wrong_chord.xml" << figured << Incorrect << 11 << 1 << false;
    QTest::newRow("one note wrong") << "update_answer_wrong_note.xml" << figured << Incorrect << 11 << 1 << true;
    // The wrong chord is ignored when symbols are not editable, and its boxes are not counted
    // either: 4 notes at 2 points make 8.
    QTest::newRow("chords not assessed") << "update_answer_wrong_chord.xml" << int(TContentQuestion::SymbolsNotEditable)
                                         << QString() << 8 << 0 << false;
}

void TstGenericDrillInfoCompare::updateNotation()
{
    QFETCH(QString, answer);
    QFETCH(int, chordType);
    QFETCH(QString, result);
    QFETCH(int, expected);
    QFETCH(int, incorrect);
    QFETCH(bool, answerKept);

    EngineRun run;
    run.engine.state.question->enterChordSymbolType = chordType;
    // The engine takes the question for this assessment from the compare notation and not from
    // correctNotation.
    run.engine.compareCopyNotation = load(QStringLiteral("update_question.xml"));
    run.engine.answerNotation = load(answer);
    QCOMPARE(run.engine.assessUpdateNotation(), result);
    QCOMPARE(run.drill.complexExpected, expected);
    QCOMPARE(run.drill.complexIncorrect, incorrect);
    QCOMPARE(run.drill.complexCorrect, expected - incorrect);
    // Tests the pointer for null. A kept answer stands beside the feedback, which has to exist in
    // every case.
    QCOMPARE(bool(run.engine.answerNotation), answerKept);
    QVERIFY(run.engine.feedbackNotation);
}

void TstGenericDrillInfoCompare::notationButtons_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("incorrect");

    const QString radios = QStringLiteral("radios_question_second.xml");
    const QString checks = QStringLiteral("checks_question_first_and_third.xml");
    // One choice among the radio buttons is one item, however many are wrong.
    QTest::newRow("exclusive right") << radios << "radios_answer_second.xml" << QString() << 1 << 0;
    // Choosing the third button instead of the second leaves two buttons in the wrong state, but
    // it is one wrong choice, so 1 of 1 is incorrect.
    QTest::newRow("exclusive wrong") << radios << "radios_answer_third.xml" << Incorrect << 1 << 1;
    // Each check box is an item of its own, ticked or not, which makes 4 for the four boxes.
    QTest::newRow("check boxes right") << checks << "checks_answer_first_and_third.xml" << QString() << 4 << 0;
    QTest::newRow("check box missed") << checks << "checks_answer_first.xml" << Incorrect << 4 << 1;
    // Widgets are compared pairwise by index, so their numbers must agree first.
    QTest::newRow("widget counts differ") << checks << "checks_answer_three_bars.xml"
                                          << "Mismatching widget counts, answer 3, question 4" << -1 << -1;
    // The pair at index 0 has the same bar and offset but a different widget type, and that is
    // enough to refuse the answer.
    QTest::newRow("other widget kind")
        << checks << "radios_answer_second.xml"
        << "Mismatching widgets at index 0 type, barIndex, barOffset:  question 6, 0, 0.  answer 5, 0, 0." << -1 << -1;
}

void TstGenericDrillInfoCompare::notationButtons()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(QString, result);
    QFETCH(int, expected);
    QFETCH(int, incorrect);

    const Score correctScore = load(question);
    // Starts out as an empty score that the comparison fills. The false passed with it selects the
    // side below the staff, which is why the rows are read back with false.
    const Score feedback = Score::create();
    int e = -1;
    int i = -1;
    int c = -1;
    QCOMPARE(TGenericDrillInfo::compareNotationButtons(correctScore, load(answer), feedback, false, e, i, c), result);
    QCOMPARE(e, expected);
    QCOMPARE(i, incorrect);
    QCOMPARE(c, expected < 0 ? -1 : expected - incorrect);
    if (expected < 0)
        return;
    // A wrong answer keeps a row of marked copies of the student's widgets below the question's.
    QCOMPARE(feedback->RowCount(false), result.isEmpty() ? 1 : 2);
    const QList<TNotationBarWidget *> questionRow = feedback->RowWidgets(false, 0);
    QCOMPARE(questionRow.size(), 4);
    QCOMPARE(questionRow.at(0)->StyleClass(), QStringLiteral("question"));
    if (result.isEmpty())
        return;
    const QList<TNotationBarWidget *> marks = feedback->RowWidgets(false, 1);
    // All four widgets are copied, so the right ones can be marked as well as the wrong ones.
    QCOMPARE(marks.size(), 4);
    int wrong = 0;
    for (const TNotationBarWidget *mark : marks) {
        QCOMPARE(mark->WidgetType(), questionRow.at(0)->WidgetType());
        QCOMPARE(mark->StyleClass(), mark->isCorrect ? QStringLiteral("correct") : QStringLiteral("incorrect"));
        wrong += mark->isCorrect ? 0 : 1;
    }
    // Not compared with the incorrect count, because a wrong radio choice counts once while more
    // than one of its buttons may be marked.
    QVERIFY(wrong > 0);
}

void TstGenericDrillInfoCompare::notationCombos_data()
{
    // There is no expected column: each compared row has four drop-down lists. A count of -1 for
    // incorrect marks a refused answer.
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("above");
    QTest::addColumn<bool>("trim");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("incorrect");
    // The texts of the rows the feedback shows, outward from the staff, joined by "|".
    QTest::addColumn<QStringList>("rows");

    const QString question = QStringLiteral("combos_question.xml");
    const QStringList correctTexts{QStringLiteral("I|IV|V7|I")};
    QTest::newRow("same") << question << "combos_answer_same.xml" << false << false << QString() << 0 << correctTexts;
    // The answer " IV " passes only because trim is on. The next row gives the same file with trim
    // off and gets 1 mistake, and the blanks stay visible in the text shown.
    QTest::newRow("spaces, trimmed") << question << "combos_answer_spaced.xml" << false << true << QString() << 0
                                     << correctTexts;
    QTest::newRow("spaces, not trimmed")
        << question << "combos_answer_spaced.xml" << false << false << Incorrect << 1
        << QStringList{QStringLiteral("I|IV|V7|I"), QStringLiteral("I| IV |V7|I")};
    // Trimming removes blanks but leaves case alone: "iv" for "IV" remains a mistake.
    QTest::newRow("other case, trimmed") << question << "combos_answer_other_case.xml" << false << true << Incorrect << 1
                                         << QStringList{QStringLiteral("I|IV|V7|I"), QStringLiteral("I|iv|V7|I")};
    // Above the staff the answer texts stand outermost as well.
    QTest::newRow("above the staff") << "combos_question_above.xml" << "combos_answer_other_case_above.xml" << true
                                     << false << Incorrect << 1
                                     << QStringList{QStringLiteral("I|IV|V7|I"), QStringLiteral("I|iv|V7|I")};
    // Radio buttons in the answer are refused at the first widget, so there are no rows to show.
    QTest::newRow("not drop-down lists") << question << "combos_answer_radios.xml" << false << false
                                         << "compareNotationCombos: answer widget is not BarLibraryCombo at index 0" << -1
                                         << QStringList{};
}

void TstGenericDrillInfoCompare::notationCombos()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(bool, above);
    QFETCH(bool, trim);
    QFETCH(QString, result);
    QFETCH(int, incorrect);
    QFETCH(QStringList, rows);

    const Score feedback = Score::create();
    int e = -1;
    int i = -1;
    int c = -1;
    QCOMPARE(TGenericDrillInfo::compareNotationCombos(load(question), load(answer), feedback, above, trim, e, i, c),
             result);
    QCOMPARE(i, incorrect);
    if (incorrect < 0)
        return;
    // Four lists in the question, each worth one item.
    QCOMPARE(e, 4);
    QCOMPARE(c, 4 - incorrect);
    // The drop-down row is gone; label rows hold the correct texts and, when wrong, the answer's.
    QStringList shown;
    // Above the staff row 0 is the outermost, so the rows must be turned round to read outward
    // from the staff.
    if (above) {
        // With two rows the loop prepends row 1, then row 0, which gives row 0, row 1. The
        // reversal then puts row 1, the correct texts nearest the staff, first, and the answer's
        // row 0 second, as the table lists them.
        for (int r = feedback->RowCount(true) - 1; r >= 0; --r) {
            QStringList texts;
            for (const TNotationBarWidget *widget : feedback->RowWidgets(true, r))
                texts << widget->text;
            shown.prepend(texts.join(QLatin1Char('|')));
        }
        std::reverse(shown.begin(), shown.end());
    } else {
        // Below the staff row 0 is the nearest, so the index order is already the outward order.
        for (int r = 0; r < feedback->RowCount(false); ++r) {
            QStringList texts;
            for (const TNotationBarWidget *widget : feedback->RowWidgets(false, r)) {
                // The label type proves that the drop-down lists were replaced and do not merely
                // show the same text.
                QCOMPARE(widget->WidgetType(), int(TNotationBarWidgetTypeNS::bwtLabel));
                texts << widget->text;
            }
            shown << texts.join(QLatin1Char('|'));
        }
    }
    QCOMPARE(shown, rows);
}

void TstGenericDrillInfoCompare::assessNotationWidgets()
{
    // The question's optional note text lets surrounding blanks pass in drop-down answers.
    EngineRun run;
    // The spaced answer is right or wrong depending on one option alone, so the two assessments
    // below use the same scores.
    run.engine.correctNotation = load(QStringLiteral("combos_question.xml"));
    run.engine.answerNotation = load(QStringLiteral("combos_answer_spaced.xml"));
    run.engine.state.entryOptions.noteTextOptional = true;
    QCOMPARE(run.engine.assessNotationCombos(), QString());
    QCOMPARE((QList<int>{run.drill.complexExpected, run.drill.complexIncorrect, run.drill.complexCorrect}),
             (QList<int>{4, 0, 4}));
    // The second pass works on the scores the first one used, so the first must have left both of
    // them fit to be compared again.
    run.engine.state.entryOptions.noteTextOptional = false;
    QCOMPARE(run.engine.assessNotationCombos(), Incorrect);
    QCOMPARE(run.drill.complexIncorrect, 1);

    // Buttons: the marked copies go to the side the note texts take.
    run.engine.correctNotation = load(QStringLiteral("checks_question_first_and_third.xml"));
    run.engine.answerNotation = load(QStringLiteral("checks_answer_first.xml"));
    // With the texts below the staff, the question row and the marked row both count on that side,
    // and the side above has to stay empty.
    run.engine.state.entryOptions.textBelow = true;
    QCOMPARE(run.engine.assessNotationButtons(), Incorrect);
    QCOMPARE((QList<int>{run.drill.complexExpected, run.drill.complexIncorrect, run.drill.complexCorrect}),
             (QList<int>{4, 1, 3}));
    QCOMPARE(run.engine.feedbackNotation->RowCount(false), 2);
    QCOMPARE(run.engine.feedbackNotation->RowCount(true), 0);

    // Errors are returned as they are, and no counts are stored.
    run.drill.setComplexResult(-1, -1, -1);
    // Only the answer is removed, so the message names the answer and not the question as missing.
    run.engine.answerNotation.reset();
    QCOMPARE(run.engine.assessNotationButtons(), QStringLiteral("compareNotationButtons: Notation missing in answer."));
    QCOMPARE(run.drill.complexExpected, -1);
}

// Supplies main() with an application object for the test. The include that follows is needed
// because the class with Q_OBJECT is defined in a .cpp file, and its meta-object code has to be
// compiled along with it.
QTEST_MAIN(TstGenericDrillInfoCompare)
#include "tst_generic_drill_info_compare.moc"
