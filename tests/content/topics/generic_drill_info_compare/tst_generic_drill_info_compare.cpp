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
#include "topics/drill/drill_user_answer.h"

#include <QtTest/QTest>

#include <memory>

using Score = QSharedPointer<TNotationScore>;

namespace {

const QString Incorrect = QStringLiteral("Incorrect.");

// A score of the scores folder, laid out; null for an empty name.
Score load(const QString &name)
{
    if (name.isEmpty())
        return {};
    Score score = Score::create();
    const QString error = score->LoadFile(QStringLiteral(KD_COMPARE_SCORES "/") + name);
    if (!error.isEmpty()) {
        qWarning("%s: %s", qPrintable(name), qPrintable(error));
        return {};
    }
    if (!score->librarySelectedMeasures.isEmpty())
        score->LibrarySelectedMeasuresApply();
    score->Relayout();
    return score;
}

// A library drill of its own whose engine the wrappers store the counts in.
struct EngineRun
{
    EngineRun()
        : topic(1000001)
        , drill(&topic, nullptr)
        , engine(&drill)
    {
        drill.setSingleLevel(&level, {});
        engine.state.question = QSharedPointer<TContentQuestion>::create();
    }

    TGenericTopic topic;
    TGenericDrill drill;
    TGenericLevel level;
    TGenericDrillInfo engine;
};

} // namespace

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

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("compare")};
};

void TstGenericDrillInfoCompare::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TChordData::instance()->readDB(result, database), qPrintable(result.fullMessage()));
    QStringList errors;
    THarData::instance().loadHarmonyData(database, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void TstGenericDrillInfoCompare::barLines_data()
{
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
    QTest::newRow("single bar answered with none")
        << "bar_lines_single_bar.xml" << "bar_lines_single_bar.xml" << QString() << 0 << 0 << 0 << 1;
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
    int e = -1;
    int i = -1;
    int c = -1;
    QCOMPARE(TGenericDrillInfo::compareBarLines(load(question), load(answer), compare, e, i, c), result);
    QCOMPARE(e, expected);
    QCOMPARE(i, incorrect);
    QCOMPARE(c, correct);
    QCOMPARE(compare->PartCount(), partsShown);
}

void TstGenericDrillInfoCompare::barLinesMarkTheAnswer()
{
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
    QCOMPARE(compare->Part(0)->partGroup, 1);
    QCOMPARE(compare->Part(1)->partGroup, 2);
    QCOMPARE(compare->Part(1)->MeasureAt(1)->barLineColor, QColor(Qt::red));
    QCOMPARE(compare->Part(1)->MeasureAt(0)->barLineColor, QColor(Qt::black));
}

void TstGenericDrillInfoCompare::beaming_data()
{
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("incorrect");
    QTest::addColumn<int>("correct");

    const QString fours = QStringLiteral("beaming_4_4.xml");
    const QString pairs = QStringLiteral("beaming_2_2_2_2.xml");
    const QString threes = QStringLiteral("beaming_3_3_2.xml");
    QTest::newRow("first accepted beaming") << QStringList{fours, pairs} << fours << QString() << 0 << 8 << 0 << 8;
    QTest::newRow("second accepted beaming") << QStringList{pairs, fours} << fours << QString() << 1 << 8 << 0 << 8;
    QTest::newRow("nearer second") << QStringList{threes, pairs} << fours << Incorrect << 1 << 8 << 2 << 6;
    QTest::newRow("a tie keeps the first") << QStringList{pairs, pairs} << fours << Incorrect << 0 << 8 << 2 << 6;
    // Nothing is compared: the answer's choice stays as it was.
    QTest::newRow("no voice to compare")
        << QStringList{fours} << "beaming_no_answer_voice.xml" << "compareBeaming: partVoices list is empty." << 5
        << -1 << -1 << -1;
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

    TNotationPartList correctParts;
    QList<QPair<QString, QString>> groupings;
    for (const QString &name : accepted) {
        const Score score = load(name);
        QVERIFY(score);
        correctParts.Append(score->Part(0)->Clone(true, false, true));
        groupings.append({QStringLiteral("4,4"), QStringLiteral("2,2")});
    }
    const Score answerScore = load(answer);
    TNotationPartList clones;
    TDrill::UserAnswer userAnswer;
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
    if (result.isEmpty() || result == Incorrect)
        QVERIFY(clones.Count() > choice);

    // The accepted beamings and their groupings go in pairs.
    groupings.removeLast();
    QVERIFY(TGenericDrillInfo::compareBeaming(answerScore, answerScore, clones, groupings, correctParts, userAnswer, e,
                                              i, c)
                .startsWith(QStringLiteral("compareBeaming: correct parts count")));
}

void TstGenericDrillInfoCompare::chordSymbols_data()
{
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
    QTest::newRow("boxes, one wrong") << three << "chords_answer_last_wrong.xml" << false << false << false << QString()
                                      << 3 << 1 << 1 << 1;
    QTest::newRow("inversion not assessed") << three << "chords_answer_first_inversion.xml" << false << false << false
                                            << QString() << 3 << 0 << 0 << 0;
    QTest::newRow("inversion assessed") << three << "chords_answer_first_inversion.xml" << false << false << true
                                        << QString() << 3 << 1 << 1 << 1;
    QTest::newRow("box missing") << three << "chords_answer_one_box_short.xml" << false << false << false
                                 << "compareChordSymbols: answer box count 2 != question box count 3." << 0 << 0 << 0
                                 << 0;
    QTest::newRow("box moved") << three << "chords_answer_box_moved.xml" << false << false << false
                               << "Mismatching chords at colIndex 1 barIndex, barOffset, row0Num, row1Num:  question 0, "
                                  "4800, 13, -1.  answer 0, 2400, 13, -1."
                               << 0 << 0 << 0 << 0;

    // The box at the key change asks for the key: it is worth a key point and a chord point,
    // and a wrong key loses the chord point too.
    const QString keyChange = QStringLiteral("chords_question_key_change.xml");
    QTest::newRow("key change right") << keyChange << "chords_answer_key_change_right.xml" << false << false << false
                                      << QString() << 4 << 0 << 0 << 0;
    QTest::newRow("key change, wrong key") << keyChange << "chords_answer_key_change_wrong_key.xml" << false << false
                                           << false << QString() << 4 << 2 << 1 << 1;
    QTest::newRow("key change, key not entered") << keyChange << "chords_answer_key_change_unanswered.xml" << false
                                                 << false << false << QString() << 4 << 2 << 1 << 1;

    const QString twoRows = QStringLiteral("chords_question_two_rows.xml");
    QTest::newRow("two rows right") << twoRows << "chords_answer_two_rows_right.xml" << false << false << false
                                    << QString() << 4 << 0 << 0 << 0;
    QTest::newRow("two rows entered the other way round") << twoRows << "chords_answer_two_rows_crossed.xml" << false
                                                          << false << false << QString() << 4 << 0 << 0 << 0;
    QTest::newRow("two rows answered with one box") << twoRows << "chords_answer_two_rows_one_box.xml" << false
                                                    << false << false << QString() << 4 << 1 << 1 << 1;

    const QString c7g = QStringLiteral("jazz_question_c7_g.xml");
    QTest::newRow("jazz right") << c7g << "jazz_answer_c7_g.xml" << true << false << false << QString() << 10 << 0 << 0
                                << 0;
    QTest::newRow("jazz slash chord for none") << c7g << "jazz_answer_c7_over_e_g.xml" << true << false << false
                                               << QString() << 12 << 2 << 0 << 1;
    QTest::newRow("jazz wrong tonality") << c7g << "jazz_answer_cm7_g.xml" << true << false << false << QString() << 10
                                         << 2 << 0 << 1;
    QTest::newRow("jazz wrong first chord given") << c7g << "jazz_answer_cm7_g.xml" << true << true << false
                                                  << QString() << 5 << 0 << 0 << 0;
    QTest::newRow("jazz enharmonic root") << "jazz_question_d_flat.xml" << "jazz_answer_c_sharp.xml" << true << false
                                          << false << QString() << 5 << 0 << 0 << 0;
    QTest::newRow("jazz wrong root") << "jazz_question_d_flat.xml" << "jazz_answer_d.xml" << true << false << false
                                     << QString() << 5 << 2 << 0 << 1;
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
    QCOMPARE(TGenericDrillInfo::compareChordSymbols(result, compare), error.isEmpty());
    if (!error.isEmpty()) {
        QCOMPARE(result.fullMessage(), error);
        QCOMPARE(result.errorType(), TErrorTypeNS::etInvalidUserAnswer);
        return;
    }
    QCOMPARE(compare.expected, expected);
    QCOMPARE(compare.incorrect, incorrect);
    QCOMPARE(compare.correct, expected - incorrect);
    QCOMPARE(compare.wrongBoxes, wrongBoxes);
    QCOMPARE(feedback->RowCount(jazz) - questionRows, answerRows);
}

void TstGenericDrillInfoCompare::chordBoxesMarkTheAnswerCopies()
{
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
    QCOMPARE(copies.size(), 3);
    QVERIFY(copies.at(0)->isCorrect);
    QVERIFY(copies.at(1)->isCorrect);
    QVERIFY(!copies.at(2)->isCorrect);
    QCOMPARE(copies.at(2)->ChordNum(), 10);
    for (const TNotationBarChord *box : answer->BarChordList(false, 0))
        QVERIFY(box->isCorrect);
    QCOMPARE(feedback->libraryFiguredQuestionRows, 1);
    QCOMPARE(feedback->mouseMode, int(TNotationMouseModeNS::SelectToPlay));

    // Without room for the answer rows the student's boxes are marked, and a missing
    // score is refused.
    const Score again = load(QStringLiteral("chords_answer_last_wrong.xml"));
    TChordSymbolCompare inPlace;
    inPlace.notationCorrect = load(QStringLiteral("chords_question_three_boxes.xml"));
    inPlace.notationFeedback = again;
    inPlace.notationAnswer = again;
    QVERIFY(TGenericDrillInfo::compareChordSymbols(result, inPlace));
    QVERIFY(!again->BarChordList(false, 0).at(2)->isCorrect);
    TChordSymbolCompare missing;
    missing.notationCorrect = feedback;
    QVERIFY(!TGenericDrillInfo::compareChordSymbols(result, missing));
    QCOMPARE(result.fullMessage(), QStringLiteral("compareChordSymbols: notationAnswer is missing."));
}

QTEST_MAIN(TstGenericDrillInfoCompare)
#include "tst_generic_drill_info_compare.moc"
