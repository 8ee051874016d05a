/*
 * Checks the rules that turn the grading rows of a question into a state, into marks and into a
 * history, and those that store a chosen mark in a row. A row is known by its grading number: 0 is
 * the automatic one, higher numbers are later gradings. An answered row with neither correct nor
 * incorrect counts is still open, and much of the tables turns on this. Two helpers build the
 * rows, and each data function feeds the test of the same name.
 */
#include "forms/admin/pages/admin_grading_attempt_model.h"

#include <QtTest/QtTest>

namespace {

TCourseQuestionGrade row(int gradingNum, bool answered, int correct, int incorrect)
{
    TCourseQuestionGrade grade;
    grade.grading_num = gradingNum;
    grade.answered = answered;
    grade.complex_correct = correct;
    grade.complex_incorrect = incorrect;
    return grade;
}

// Files each row under its own grading number, as the model expects to find them.
TCourseGrading::GradingGrades rows(const QList<TCourseQuestionGrade> &list)
{
    TCourseGrading::GradingGrades grades;
    for (const TCourseQuestionGrade &grade : list)
        grades.insert(grade.grading_num, grade);
    return grades;
}

} // namespace

class TstAdminGradingAttemptModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void questionState_data();
    void questionState();
    void rowMarks_data();
    void rowMarks();
    void applyMarks_data();
    void applyMarks();
    void newestFirstKeepsEqualNumbersInOrder();
    void hiddenInHistory_data();
    void hiddenInHistory();
};

// The row with the highest number decides the state, and attempted is true as soon as there is any
// row.
void TstAdminGradingAttemptModel::questionState_data()
{
    QTest::addColumn<QList<TCourseQuestionGrade>>("grades");
    QTest::addColumn<bool>("attempted");
    QTest::addColumn<int>("state");

    QTest::newRow("no rows") << QList<TCourseQuestionGrade>{} << false << int(gqsNotAttempted);
    QTest::newRow("automatic, not answered") << QList{row(0, false, 0, 0)} << true << int(gqsNotAttempted);
    QTest::newRow("automatic, waiting") << QList{row(0, true, 0, 0)} << true << int(gqsNeedsGrading);
    QTest::newRow("automatic, marked") << QList{row(0, true, 3, 1)} << true << int(gqsAutoGraded);
    // 0 correct and 10 incorrect is a grade: one count above 0 is enough.
    QTest::newRow("graded with no marks") << QList{row(0, true, 0, 0), row(1, true, 0, 10)} << true << int(gqsGraded);
    // Number 1 counts as graded even without counts, because the question was not answered; the
    // same values under number 0 mean not attempted.
    QTest::newRow("graded, not answered") << QList{row(0, false, 0, 0), row(1, false, 0, 0)} << true
                                          << int(gqsGraded);
    // The newest row is answered and has no counts, so the question is open again in spite of the
    // two marked rows before it.
    QTest::newRow("a later grading left it open") << QList{row(0, true, 2, 2), row(1, true, 3, 1), row(2, true, 0, 0)}
                                                  << true << int(gqsNeedsGrading);
}

void TstAdminGradingAttemptModel::questionState()
{
    QFETCH(QList<TCourseQuestionGrade>, grades);
    QFETCH(bool, attempted);
    QFETCH(int, state);
    // Starts as the opposite of what is expected, so the test fails if the call leaves it unset.
    bool gotAttempted = !attempted;
    QCOMPARE(int(TGradingAttemptModel::questionState(rows(grades), gotAttempted)), state);
    QCOMPARE(gotAttempted, attempted);
}

void TstAdminGradingAttemptModel::rowMarks_data()
{
    QTest::addColumn<TCourseQuestionGrade>("grade");
    QTest::addColumn<int>("marksPerQuestion");
    QTest::addColumn<int>("marks");

    // Marks are the correct share of the marks per question: 3 of 4 times 10 is 7.5, shown as 8.
    // In the next row 1 of 3 times 10 is 3.33, shown as 3.
    QTest::newRow("3 right, 1 wrong of 10 rounds 7.5 up") << row(0, true, 3, 1) << 10 << 8;
    QTest::newRow("1 right, 2 wrong of 10") << row(0, true, 1, 2) << 10 << 3;
    // -1 means no grade, which is different from a grade of 0.
    QTest::newRow("waiting for grading") << row(0, true, 0, 0) << 10 << -1;
    QTest::newRow("automatic, not answered") << row(0, false, 0, 0) << 10 << -1;
    QTest::newRow("a teacher's grade of an unanswered question") << row(1, false, 0, 0) << 10 << 0;
    QTest::newRow("no marks to give") << row(1, true, 1, 0) << 0 << 0;
}

void TstAdminGradingAttemptModel::rowMarks()
{
    QFETCH(TCourseQuestionGrade, grade);
    QFETCH(int, marksPerQuestion);
    QFETCH(int, marks);
    // The stored marks are never what is shown.
    grade.complex_marks = 99;
    QCOMPARE(TGradingAttemptModel::rowMarks(grade, marksPerQuestion), marks);
}

// Each row has the mark chosen, the marks per question, and the marks, correct and incorrect
// counts stored for it. The incorrect count is what is missing to the full marks: 7 of 10 leaves
// 3.
void TstAdminGradingAttemptModel::applyMarks_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("marksPerQuestion");
    QTest::addColumn<QList<int>>("marksCorrectIncorrect");

    QTest::newRow("no grade") << -1 << 10 << QList<int>{0, 0, 0};
    QTest::newRow("7 of 10") << 7 << 10 << QList<int>{7, 7, 3};
    QTest::newRow("0 of 10 still counts") << 0 << 10 << QList<int>{0, 0, 10};
    // 0 correct and 0 incorrect would read as not graded, so correct is set to 1; the mark read
    // back is still 0, as 1 of 1 times 0.
    QTest::newRow("0 with no marks to give counts as graded") << 0 << 0 << QList<int>{0, 1, 0};
}

void TstAdminGradingAttemptModel::applyMarks()
{
    QFETCH(int, value);
    QFETCH(int, marksPerQuestion);
    QFETCH(QList<int>, marksCorrectIncorrect);
    // The row starts with other marks and counts, so "no grade" has to clear them and cannot pass
    // by leaving them alone.
    TCourseQuestionGrade grade = row(3, true, 5, 5);
    grade.complex_expected = 4;
    grade.complex_marks = 5;
    TGradingAttemptModel::applyMarks(grade, value, marksPerQuestion);
    QCOMPARE((QList<int>{grade.complex_marks, grade.complex_correct, grade.complex_incorrect}), marksCorrectIncorrect);
    QCOMPARE(grade.complex_expected, 4);
    // What is stored reads back as the value chosen, or as no grade.
    QCOMPARE(TGradingAttemptModel::rowMarks(grade, marksPerQuestion), value < 0 ? -1 : value);
}

void TstAdminGradingAttemptModel::newestFirstKeepsEqualNumbersInOrder()
{
    // Put in as 0, 2, 1, so that the expected 2, 1, 0 is neither this order nor its reverse.
    TCourseGrading::GradingGrades grades = rows({row(0, true, 1, 0), row(2, true, 2, 0), row(1, true, 3, 0)});
    QList<int> order;
    for (const TCourseQuestionGrade &grade : TGradingAttemptModel::rowsNewestFirst(grades))
        order.append(grade.grading_num);
    QCOMPARE(order, (QList<int>{2, 1, 0}));
}

// All rows are asked with 2 as the grading being entered.
void TstAdminGradingAttemptModel::hiddenInHistory_data()
{
    QTest::addColumn<TCourseQuestionGrade>("grade");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("an answer waiting for grading") << row(0, true, 0, 0) << true;
    QTest::newRow("the automatic mark") << row(0, true, 3, 1) << false;
    QTest::newRow("automatic, not answered") << row(0, false, 0, 0) << false;
    // The same counts as the first row, but under number 1: an open row is hidden only when it is
    // the automatic one.
    QTest::newRow("an earlier grading") << row(1, true, 0, 0) << false;
    // Hidden for its number alone, although it has marks.
    QTest::newRow("the grade being entered") << row(2, true, 4, 0) << true;
}

void TstAdminGradingAttemptModel::hiddenInHistory()
{
    QFETCH(TCourseQuestionGrade, grade);
    QFETCH(bool, hidden);
    QCOMPARE(TGradingAttemptModel::hiddenInHistory(grade, 2), hidden);
}

QTEST_MAIN(TstAdminGradingAttemptModel)
#include "tst_admin_grading_attempt_model.moc"
