/*
 * Checks how a Grades object reads the gradings of a course attempt, derives its status, writes a
 * new grading back and prints its tree to the log. The database tests open the school data, let
 * readDB fill the object, change it through the helper grade() and compare the stored rows as text
 * before and after writeDB. The status and dump tests need no database and build their objects
 * from short strings with gradesOf(). A save depends on state set beforehand: the grading time,
 * the grading user and the modified flag, which grade() sets. Slots ending in _data supply the
 * rows for the test of the same name.
 */
#include "../support/grading_fixture.h"
#include "content/course/course_enums.h"
#include "content/course/course_grading.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

using TCourseGrading::Grades;
using EntryAttempts = QMap<int, int>;

namespace {

// The text carries no offset, so it is read as local time. Text that is not ISO gives an invalid
// QDateTime and no error here.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// Grades written as "entry.attempt.question.grading:a/c/i", a being 1 for answered, c and
// i the correct and incorrect counts; the last entry attempts are the highest given.
Grades gradesOf(const QStringList &items)
{
    Grades grades;
    static const QRegularExpression form(QStringLiteral("^(\\d+)\\.(\\d+)\\.(\\d+)\\.(\\d+):(\\d)/(\\d+)/(\\d+)$"));
    for (const QString &item : items) {
        const QRegularExpressionMatch m = form.match(item);
        Q_ASSERT(m.hasMatch());
        const int entry = m.captured(1).toInt();
        const int attempt = m.captured(2).toInt();
        // The index operators create each missing level, so items can come in any order. A second
        // item with the same four numbers overwrites the first.
        TCourseQuestionGrade &grade = grades.grades[entry][attempt][m.captured(3).toInt()][m.captured(4).toInt()];
        grade.grading_num = m.captured(4).toInt();
        grade.answered = m.captured(5) == QLatin1String("1");
        grade.complex_correct = m.captured(6).toInt();
        grade.complex_incorrect = m.captured(7).toInt();
        // An entry not seen before gives 0 here, so its first attempt is taken as it is. With
        // attempts 2 and then 1 the maximum stays 2.
        grades.lastEntryAttempts[entry] = std::max(grades.lastEntryAttempts.value(entry), attempt);
    }
    return grades;
}

// A grade of the grading being made for a question of the entry's last attempt, as the
// grading editor stores it.
void grade(Grades &grades, int entry, int question, int expected, int correct, int incorrect, int marks,
           const QString &remarks = QString(), const QString &privateRemarks = QString())
{
    // The entry needs a last attempt already, from readDB or gradesOf(); otherwise value() gives 0
    // and the grade lands under attempt 0.
    const int attempt = grades.lastEntryAttempts.value(entry);
    // The grade is filed under the object's current grading number, so a second call for the same
    // question replaces the first one's values, remarks included, instead of adding a grade.
    TCourseQuestionGrade &g = grades.grades[entry][attempt][question][grades.gradingNum];
    g.grading_num = grades.gradingNum;
    g.date = grades.gradingTime;
    g.user_num = grades.gradingUserNum;
    // Whether the question was answered is taken from the automatic grade, number 0. Reading it
    // with value() adds no grade 0 where there is none; the flag is then that of a default grade.
    g.answered = grades.grades[entry][attempt][question].value(0).answered;
    g.complex_expected = expected;
    g.complex_correct = correct;
    g.complex_incorrect = incorrect;
    g.complex_marks = marks;
    g.remarks = remarks;
    g.private_remarks = privateRemarks;
    // Without this flag writeDB would return successfully and write nothing, as
    // unmodifiedWritesNothing() shows.
    grades.modified = true;
}

// Sorting by entry, attempt, question and grading fixes the position of each row, which the tests
// rely on when they pick one with at(). The column order is the order of the fields in the
// expected "a|b|c" strings.
const char *const gradeRowsOfAttempt =
    "SELECT ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_EXPECTED, COMPLEX_CORRECT, "
    "COMPLEX_INCORRECT, COMPLEX_MARKS, GRADING_REMARKS, PRIVATE_REMARKS FROM G_COURSE_RESULT_Q_GRADE "
    "WHERE COURSE_USER_NUM = 1 AND COURSE_ATTEMPT_NUM = 1 ORDER BY 1, 2, 3, 4";
// One row for each entry attempt, holding totals over its questions. In the school data, index 0
// is entry 1 attempt 1, index 1 is entry 1 attempt 2 and index 2 is entry 2.
const char *const resultRowsOfAttempt =
    "SELECT ENTRY_NUM, ENTRY_ATTEMPT_NUM, COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_INCORRECT, COMPLEX_MARKS, "
    "DRILL_ATTEMPTED, DRILL_CORRECT FROM G_COURSE_RESULT WHERE COURSE_USER_NUM = 1 AND COURSE_ATTEMPT_NUM = 1 "
    "ORDER BY 1, 2";
// Grading 0 is the automatic one and has neither user nor time, so its row begins
// "0|<null>|<null>".
const char *const gradingRowsOfAttempt =
    "SELECT GRADING_NUM, GRADING_USER_NUM, GRADING_TIME, GRADING_STATUS FROM G_COURSE_ATTEMPT_GRADING "
    "WHERE COURSE_USER_NUM = 1 AND COURSE_ATTEMPT_NUM = 1 ORDER BY 1";

// Each row comes back as one string, its columns joined by "|" and NULL written as "<null>", so an
// empty text and a NULL can be told apart.
QStringList rows(const QSqlDatabase &database, const char *sql)
{
    return TPackagedTestDatabase::rows(database, QString::fromLatin1(sql));
}

} // namespace

// Qt Test runs the private slots in the order of declaration and repeats a test for each row of
// its _data slot. The order carries no meaning here, as each database test calls school() for
// itself.
class TstCourseGrading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsLatestGrading_data();
    void readsLatestGrading();
    void readsGrades_data();
    void readsGrades();
    void statusRules_data();
    void statusRules();
    void writesTheCurrentGrading();
    void unmodifiedWritesNothing();
    void failedStatementRollsBack();
    void secondGraderCannotOverwrite_data();
    void secondGraderCannotOverwrite();
    void dumpsTheTree();

private:
    QSqlDatabase school();

    TPackagedTestDatabase mDatabases{QStringLiteral("course_grading")};
};

// The tests compare with exact rows of the starting data, so each call has to give data that
// earlier tests or data rows have not changed.
QSqlDatabase TstCourseGrading::school()
{
    return mDatabases.open(TGradingFixture::schoolStatements());
}

void TstCourseGrading::readsLatestGrading_data()
{
    QTest::addColumn<int>("courseUserNum");
    QTest::addColumn<int>("attemptNum");
    QTest::addColumn<int>("gradingNum");
    QTest::addColumn<int>("gradingStatus");
    QTest::addColumn<EntryAttempts>("lastEntryAttempts");
    QTest::addColumn<bool>("useStoredMarks");

    // The expected number is the one for the next grading, one above the latest stored: attempt 1
    // of user 1 has grading 0 only and gives 1, while attempt 2 already has a teacher's grading 1
    // and gives 2.
    QTest::newRow("automatic grading only") << 1 << 1 << 1 << 1 << EntryAttempts{{1, 2}, {2, 1}} << true;
    QTest::newRow("graded by a teacher") << 1 << 2 << 2 << 4 << EntryAttempts{{1, 2}} << true;
    QTest::newRow("status set without grades") << 2 << 1 << 2 << 3 << EntryAttempts{{1, 1}} << false;
    // Without a grading row the number stays -1 and the status as it was (2 here).
    QTest::newRow("no grading row") << 3 << 3 << -1 << 2 << EntryAttempts{} << false;
}

void TstCourseGrading::readsLatestGrading()
{
    QFETCH(int, courseUserNum);
    QFETCH(int, attemptNum);
    QFETCH(int, gradingNum);
    QFETCH(int, gradingStatus);
    QFETCH(EntryAttempts, lastEntryAttempts);
    QFETCH(bool, useStoredMarks);

    const QSqlDatabase database = school();
    QVERIFY(database.isOpen());
    Grades grades;
    // The object starts with leftovers on purpose: readDB has to drop entry 9 and clear the
    // modified flag, but leave the status 2 alone when the attempt has no grading row.
    grades.gradingStatus = 2;
    grades.modified = true;
    grades.grades[9][1][1][0] = TCourseQuestionGrade();
    TTaskResult result;
    QVERIFY2(grades.readDB(result, database, courseUserNum, attemptNum), qPrintable(result.fullMessage()));
    QCOMPARE(grades.courseUserNum, courseUserNum);
    QCOMPARE(grades.courseAttemptNum, attemptNum);
    QCOMPARE(grades.gradingNum, gradingNum);
    QCOMPARE(grades.gradingStatus, gradingStatus);
    QCOMPARE(grades.lastEntryAttempts, lastEntryAttempts);
    QCOMPARE(grades.useStoredMarks, useStoredMarks);
    // Comparing the keys shows that entry 9 is gone and that the entries with grades are exactly
    // those with a last attempt.
    QCOMPARE(grades.grades.keys(), lastEntryAttempts.keys());
    QVERIFY(!grades.modified);
}

void TstCourseGrading::readsGrades_data()
{
    QTest::addColumn<int>("courseUserNum");
    QTest::addColumn<int>("attemptNum");
    QTest::addColumn<QList<int>>("path"); // entry, entry attempt, question, grading
    QTest::addColumn<TCourseQuestionGrade>("expected");

    // Fields not set in an expected grade keep their defaults and are compared too, here user_num,
    // complex_incorrect, grading_num and private_remarks.
    TCourseQuestionGrade remarked;
    remarked.date = at("2026-03-02T10:00:00");
    remarked.answered = true;
    remarked.complex_expected = 1;
    remarked.complex_correct = 1;
    remarked.complex_marks = 3;
    remarked.remarks = QStringLiteral("well done");
    QTest::newRow("automatic grade dated by the submission") << 1 << 1 << QList<int>{1, 2, 1, 0} << remarked;

    TCourseQuestionGrade unanswered;
    unanswered.date = at("2026-03-02T10:00:00");
    unanswered.complex_expected = 1;
    QTest::newRow("question not answered") << 1 << 1 << QList<int>{1, 2, 3, 0} << unanswered;

    // The copy keeps the date, since both entry attempts are expected with the submission time of
    // the course attempt. Its remarks are NULL in the database and have to read as empty text.
    TCourseQuestionGrade earlier = remarked;
    earlier.complex_marks = 2;
    earlier.remarks.clear();
    QTest::newRow("earlier entry attempt kept") << 1 << 1 << QList<int>{1, 1, 1, 0} << earlier;

    TCourseQuestionGrade teachers;
    // This is the time of grading 1, not of the submission, and the grader comes with it; the
    // automatic grades above have no grader set.
    teachers.date = at("2026-03-06T08:00:00");
    teachers.user_num = TGradingFixture::graderNum;
    teachers.answered = true;
    teachers.complex_expected = 1;
    teachers.complex_correct = 1;
    teachers.complex_marks = 7;
    teachers.grading_num = 1;
    teachers.private_remarks = QStringLiteral("checked twice");
    QTest::newRow("teacher's grade dated by its grading") << 1 << 2 << QList<int>{1, 2, 1, 1} << teachers;

    // The attempt does not use stored marks: the stored 4 marks are not read.
    TCourseQuestionGrade computed;
    computed.date = at("2026-03-04T10:00:00");
    computed.answered = true;
    computed.complex_expected = 1;
    computed.complex_correct = 1;
    QTest::newRow("stored marks not used") << 2 << 1 << QList<int>{1, 1, 1, 0} << computed;
}

void TstCourseGrading::readsGrades()
{
    QFETCH(int, courseUserNum);
    QFETCH(int, attemptNum);
    QFETCH(QList<int>, path);
    QFETCH(TCourseQuestionGrade, expected);

    const QSqlDatabase database = school();
    QVERIFY(database.isOpen());
    Grades grades;
    TTaskResult result;
    QVERIFY2(grades.readDB(result, database, courseUserNum, attemptNum), qPrintable(result.fullMessage()));
    // The chain of value() calls gives empty maps for missing levels and inserts nothing, so a
    // grade that was not read fails at the next line instead of being compared as a default one.
    const auto gradings = grades.grades.value(path[0]).value(path[1]).value(path[2]);
    QVERIFY2(gradings.contains(path[3]), "grade missing");
    const TCourseQuestionGrade actual = gradings.value(path[3]);
    // The fields are compared one by one, so a failure names the field that differs.
    QCOMPARE(actual.date, expected.date);
    QCOMPARE(actual.user_num, expected.user_num);
    QCOMPARE(actual.answered, expected.answered);
    QCOMPARE(actual.complex_expected, expected.complex_expected);
    QCOMPARE(actual.complex_correct, expected.complex_correct);
    QCOMPARE(actual.complex_incorrect, expected.complex_incorrect);
    QCOMPARE(actual.complex_marks, expected.complex_marks);
    QCOMPARE(actual.grading_num, expected.grading_num);
    QCOMPARE(actual.remarks, expected.remarks);
    QCOMPARE(actual.private_remarks, expected.private_remarks);
}

void TstCourseGrading::statusRules_data()
{
    QTest::addColumn<QStringList>("grades");
    QTest::addColumn<int>("status");
    QTest::addColumn<QList<int>>("entryStatuses"); // for entries 1, 2 and 3
    QTest::addColumn<bool>("allGraded");

    // In these rows status 0 means that nothing needs a teacher, 1 that an answered question still
    // waits for marking and 4 that a teacher's grade settled it. The flag allGraded is false
    // exactly where the status is 1.
    QTest::newRow("no grades") << QStringList{} << 0 << QList<int>{0, 0, 0} << true;
    // A question counts as marked once either count is above 0, so 0 correct and 2 incorrect is
    // enough.
    QTest::newRow("marked automatically") << QStringList{"1.1.1.0:1/1/0", "1.1.2.0:1/0/2"} << 0
                                          << QList<int>{0, 0, 0} << true;
    QTest::newRow("answered, nothing marked") << QStringList{"1.1.1.0:1/1/0", "1.1.2.0:1/0/0"} << 1
                                              << QList<int>{1, 0, 0} << false;
    // Both counts are 0 as in the row before, but an unanswered question does not wait for a
    // teacher.
    QTest::newRow("not answered, never graded") << QStringList{"1.1.1.0:0/0/0"} << 0 << QList<int>{0, 0, 0}
                                                << true;
    // The highest grading number of a question decides, and the numbers may have gaps: grading 2
    // follows 0 here.
    QTest::newRow("teacher's grade over the automatic one")
        << QStringList{"1.1.1.0:1/0/0", "1.1.1.2:1/1/0"} << 4 << QList<int>{4, 0, 0} << true;
    // The later grade counts even when it says less: 1 correct from the automatic grading is
    // overruled by 0/0, and the question waits again.
    QTest::newRow("teacher's grade with nothing marked")
        << QStringList{"1.1.1.0:1/1/0", "1.1.1.1:1/0/0"} << 1 << QList<int>{1, 0, 0} << false;
    // One waiting entry decides the status of the whole attempt: entry 1 is 4 and entry 3 is 1,
    // which gives 1. Entry 2 has no grades and stays at 0.
    QTest::newRow("pending entry after a graded one")
        << QStringList{"1.1.1.1:1/1/0", "3.1.1.0:1/0/0"} << 1 << QList<int>{4, 0, 1} << false;
    // Only the last attempt of an entry counts. Attempt 1 of entry 2 is still unmarked, yet
    // attempt 2 has a teacher's grade, so the entry is 4.
    QTest::newRow("pending in an earlier entry attempt only")
        << QStringList{"2.1.1.0:1/0/0", "2.2.1.1:1/2/0"} << 4 << QList<int>{0, 4, 0} << true;
}

void TstCourseGrading::statusRules()
{
    QFETCH(QStringList, grades);
    QFETCH(int, status);
    QFETCH(QList<int>, entryStatuses);
    QFETCH(bool, allGraded);

    // The object is const, so asking for the status of an entry it does not hold cannot add that
    // entry.
    const Grades made = gradesOf(grades);
    QCOMPARE(made.computedGradingStatus(), status);
    QCOMPARE((QList<int>{made.entryGradingStatus(1), made.entryGradingStatus(2), made.entryGradingStatus(3)}),
             entryStatuses);
    QCOMPARE(made.allGraded(), allGraded);
}

void TstCourseGrading::writesTheCurrentGrading()
{
    const QSqlDatabase database = school();
    QVERIFY(database.isOpen());
    const QStringList resultsBefore = rows(database, resultRowsOfAttempt);
    Grades grades;
    TTaskResult result;
    QVERIFY2(grades.readDB(result, database, 1, 1), qPrintable(result.fullMessage()));
    // Time and user go into the new grading row and, through grade(), into the grade itself, so
    // both are set before it is made.
    grades.gradingTime = at("2026-03-07T09:15:30");
    grades.gradingUserNum = TGradingFixture::graderNum;
    grade(grades, 1, 2, 2, 2, 0, 4, QString(), QStringLiteral("see me"));
    // Computed after the grade was added, so that it counts: the stored status was 1, and with
    // question 2 marked nothing waits any more.
    grades.gradingStatus = grades.computedGradingStatus();
    QCOMPARE(grades.gradingStatus, int(TCourseEnumsNS::cgsGraded));

    QVERIFY2(grades.writeDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY(!grades.modified);
    QCOMPARE(rows(database, gradingRowsOfAttempt),
             (QStringList{"0|<null>|<null>|1", "1|1000001|2026-03-07T09:15:30.000|4"}));
    // Only the new grade is written, with its empty remarks as NULL.
    QCOMPARE(rows(database, gradeRowsOfAttempt),
             (QStringList{"1|1|1|0|1|1|0|2|<null>|<null>", "1|2|1|0|1|1|0|3|well done|<null>",
                          "1|2|2|0|2|0|0|0|<null>|<null>", "1|2|2|1|2|2|0|4|<null>|see me",
                          "1|2|3|0|1|0|0|0|<null>|<null>", "2|1|1|0|3|2|1|1|<null>|<null>"}));
    // The last attempt of entry 1 totals the current grade of each of its questions; the
    // earlier attempt and entry 2, without a new grade, keep their rows.
    QCOMPARE(rows(database, resultRowsOfAttempt),
             (QStringList{resultsBefore.at(0), "1|2|4|3|0|7|3|2", resultsBefore.at(2)}));

    // Saving again from the same object updates the same rows.
    grade(grades, 1, 2, 2, 1, 1, 1, QStringLiteral("one wrong"));
    // The object is not read again in between. It keeps grading number 1 with the same user and
    // time, which lets writeDB take the stored row as its own.
    QVERIFY2(grades.writeDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(rows(database, gradingRowsOfAttempt).size(), 2);
    // Index 3 is question 2 with grading 1. Its private remark "see me" has become NULL because
    // the second grade() call passed none.
    QCOMPARE(rows(database, gradeRowsOfAttempt).at(3), QStringLiteral("1|2|2|1|2|1|1|1|one wrong|<null>"));
    // Summed over questions 1, 2 and 3: expected 1+2+1=4, correct 1+1+0=2, incorrect 0+1+0=1,
    // marks 3+1+0=4. Only question 1 is still fully correct, so the last number falls from 2 to 1.
    // After the first save the sums were 4, 3, 0 and 7.
    QCOMPARE(rows(database, resultRowsOfAttempt).at(1), QStringLiteral("1|2|4|2|1|4|3|1"));
}

void TstCourseGrading::unmodifiedWritesNothing()
{
    // Any statement on a connection that is not open would fail.
    Grades grades;
    // A grade with the current number is present, so the unset modified flag is all that keeps
    // writeDB from using the connection.
    grades.gradingNum = 1;
    grades.grades[1][1][1][1].grading_num = 1;
    TTaskResult result;
    QVERIFY(grades.writeDB(result, QSqlDatabase()));
    QVERIFY(result.isOk());
}

void TstCourseGrading::failedStatementRollsBack()
{
    const QSqlDatabase database = school();
    QVERIFY(database.isOpen());
    // All three tables are recorded, since a save touches each of them and a rollback has to
    // restore each.
    const QStringList gradingsBefore = rows(database, gradingRowsOfAttempt);
    const QStringList gradesBefore = rows(database, gradeRowsOfAttempt);
    const QStringList resultsBefore = rows(database, resultRowsOfAttempt);
    Grades grades;
    TTaskResult result;
    QVERIFY2(grades.readDB(result, database, 1, 1), qPrintable(result.fullMessage()));
    grades.gradingTime = at("2026-03-07T09:15:30");
    grades.gradingUserNum = TGradingFixture::graderNum;
    // A valid grade goes along with the bad one, so the unchanged rows below show that it is not
    // saved on its own.
    grade(grades, 1, 2, 2, 2, 0, 4);
    // Entry 2 has no question 9: its grade breaks the key to the stored question.
    grade(grades, 2, 9, 1, 1, 0, 1);

    // The expected message is announced before the call. Qt Test also fails the test if the
    // message never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Executing query")));
    QVERIFY(!grades.writeDB(result, database));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    // The flag stays set after a failure, so the grades still count as unsaved and can be written
    // again.
    QVERIFY(grades.modified);
    QCOMPARE(rows(database, gradingRowsOfAttempt), gradingsBefore);
    QCOMPARE(rows(database, gradeRowsOfAttempt), gradesBefore);
    QCOMPARE(rows(database, resultRowsOfAttempt), resultsBefore);
}

void TstCourseGrading::secondGraderCannotOverwrite_data()
{
    QTest::addColumn<int>("secondUser");
    QTest::addColumn<QDateTime>("secondStart");

    QTest::newRow("another grader") << 1000002 << at("2026-03-07T09:20:00");
    // The user number is the same here and only the time differs, so the time has to take part in
    // recognising one's own grading.
    QTest::newRow("same grader, started again") << TGradingFixture::graderNum << at("2026-03-07T09:20:00");
}

void TstCourseGrading::secondGraderCannotOverwrite()
{
    QFETCH(int, secondUser);
    QFETCH(QDateTime, secondStart);

    const QSqlDatabase database = school();
    QVERIFY(database.isOpen());
    TTaskResult result;
    Grades first;
    Grades second;
    // Both objects read before either one writes, so both hold the same next grading number, 1.
    QVERIFY2(first.readDB(result, database, 1, 1), qPrintable(result.fullMessage()));
    QVERIFY2(second.readDB(result, database, 1, 1), qPrintable(result.fullMessage()));
    QCOMPARE(second.gradingNum, first.gradingNum);
    // The quarter second matters at the end of the test, where this object saves again and its
    // time is compared with the stored one.
    first.gradingTime = at("2026-03-07T09:15:30.250");
    first.gradingUserNum = TGradingFixture::graderNum;
    second.gradingTime = secondStart;
    second.gradingUserNum = secondUser;
    grade(first, 1, 2, 2, 2, 0, 4, QStringLiteral("first"));
    grade(second, 1, 2, 2, 0, 2, 0, QStringLiteral("second"));
    // The first grader does not touch entry 2, so this grade collides with nothing. It must be
    // refused all the same, as the whole save fails.
    grade(second, 2, 1, 3, 3, 0, 3);

    QVERIFY2(first.writeDB(result, database), qPrintable(result.fullMessage()));
    // Recorded after the first save and before the second, so the comparisons below show that the
    // first grader's rows survive unchanged.
    const QStringList gradings = rows(database, gradingRowsOfAttempt);
    const QStringList stored = rows(database, gradeRowsOfAttempt);
    const QStringList results = rows(database, resultRowsOfAttempt);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Another grader")));
    QVERIFY(!second.writeDB(result, database));
    QCOMPARE(result.message(),
             QStringLiteral("Another grader has saved grading 1 of this attempt. Reload the attempt to go on."));
    // The refusal is reported as a general error, unlike the failed statement in
    // failedStatementRollsBack(), which is a database error.
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QVERIFY(second.modified);
    QCOMPARE(rows(database, gradingRowsOfAttempt), gradings);
    QCOMPARE(rows(database, gradeRowsOfAttempt), stored);
    QCOMPARE(rows(database, resultRowsOfAttempt), results);

    // The first grader goes on: the stored time matches to the second.
    result.clear();
    grade(first, 1, 2, 2, 1, 1, 2, QStringLiteral("first, again"));
    QVERIFY2(first.writeDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY(rows(database, gradeRowsOfAttempt).contains(QStringLiteral("1|2|2|1|2|1|1|2|first, again|<null>")));
}

void TstCourseGrading::dumpsTheTree()
{
    // The filter and the message handler are plain function pointers, so their lambdas cannot
    // capture locals and reach these variables only because they are static.
    static QStringList lines;
    static bool courseDebug = false;
    static QLoggingCategory::CategoryFilter previousFilter = nullptr;
    lines.clear();
    courseDebug = true;
    // The test environment turns debug output off; the filter decides over it.
    previousFilter = QLoggingCategory::installFilter([](QLoggingCategory *category) {
        // While installFilter() first runs over the existing categories this pointer is still
        // null, as it is assigned when that call returns. Later calls let the previous filter
        // decide first and then override it for the one category.
        if (previousFilter)
            previousFilter(category);
        if (qstrcmp(category->categoryName(), "kd.content.course") == 0)
            category->setEnabled(QtDebugMsg, courseDebug);
    });
    const QtMessageHandler previousHandler = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            // Messages of other types or categories are dropped while this handler is installed.
            if (type == QtDebugMsg && qstrcmp(context.category, "kd.content.course") == 0)
                lines << message;
        });
    Grades grades = gradesOf({"1.1.2.0:1/1/0", "1.2.1.0:1/1/0", "1.2.1.1:1/1/0"});
    grades.grades[1][2][1][1].complex_marks = 5;
    grades.grades[1][2][1][1].date = at("2026-03-07T09:15:30");
    grades.dumpToLog();
    // With debug output off, nothing.
    courseDebug = false;
    // Changing courseDebug alone has no effect, because the filter runs only when it is installed
    // or a category is registered. The inner call takes the filter out and returns it, and the
    // outer one puts it back, which applies it again.
    QLoggingCategory::installFilter(QLoggingCategory::installFilter(nullptr));
    grades.dumpToLog();
    // Handler and filter are put back before the comparison, since a failing QCOMPARE leaves the
    // function at once.
    qInstallMessageHandler(previousHandler);
    QLoggingCategory::installFilter(previousFilter);

    const QString noDate = QDateTime().toString(Qt::TextDate);
    // Entries, attempts, questions and gradings come in ascending order, each level indented by
    // two more spaces. The second dump must have added no line to these eight.
    QCOMPARE(lines, (QStringList{"entry 1 last attempt 2", "  attempt 1", "    question 2",
                                 "      grade num:0 date:" + noDate + " marks:0", "  attempt 2", "    question 1",
                                 "      grade num:0 date:" + noDate + " marks:0",
                                 "      grade num:1 date:" + at("2026-03-07T09:15:30").toString(Qt::TextDate)
                                     + " marks:5"}));
}

QTEST_GUILESS_MAIN(TstCourseGrading)
#include "tst_course_grading.moc"
