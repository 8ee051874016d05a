/*
 * Checks how grading tasks are listed, classified, described and updated, against test databases
 * built from the statements of TGradingFixture. Tests that only read share one school opened at
 * the start, while those that write open their own, so their changes can't disturb the expected
 * lists. Attempts are named by pairs of course-user number and attempt number, such as (3,2).
 * Several output arguments are handed over with stale content, to prove that a call replaces it.
 * The update tests also cover a list in which one entry is refused, where nothing may be stored.
 */
#include "../support/grading_fixture.h"
#include "content/course/course_enums.h"
#include "content/course/grading_task_list.h"
#include "content/course/records/course_list.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

using TCourseGrading::GradingStatus;
using TCourseGrading::GradingTask;
using TCourseGrading::GradingTaskFilter;
using Attempt = QPair<int, int>;

// QTest::addColumn and QFETCH need a registered metatype. This has to stand at global scope, ahead
// of the first use of the filter as a test column.
Q_DECLARE_METATYPE(GradingTaskFilter)

namespace {

// Text without an offset is read as local time. Malformed text gives an invalid QDateTime rather
// than an error, so a typing slip shows up only in a later comparison.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// Keeps the order of the tasks, so comparing the result checks the sorting as well as the
// selection.
QList<Attempt> attemptsOf(const QList<GradingTask> &tasks)
{
    QList<Attempt> attempts;
    for (const GradingTask &task : tasks)
        attempts << Attempt(task.courseUserNum, task.courseAttemptNum);
    return attempts;
}

// Gives a default task if the pair isn't listed, so a missing attempt appears as a failed
// comparison.
GradingTask taskOf(const QList<GradingTask> &tasks, int courseUserNum, int attemptNum)
{
    for (const GradingTask &task : tasks) {
        if (task.courseUserNum == courseUserNum && task.courseAttemptNum == attemptNum)
            return task;
    }
    return GradingTask();
}

// Sets just the values that the status tests vary. The statuses are plain ints, which lets a row
// pass a number outside the enum, such as 7.
GradingTask task(int gradingStatus, int attemptResult, bool hasManualGrades = false)
{
    GradingTask made;
    made.gradingStatus = gradingStatus;
    made.attemptResult = attemptResult;
    made.hasManualGrades = hasManualGrades;
    return made;
}

} // namespace

class TstGradingTaskList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // QtTest calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added.
    void listsTheClass_data();
    void listsTheClass();
    void fillsTasks();
    void marksOnlyForGradedClasses_data();
    void marksOnlyForGradedClasses();
    void statusClass_data();
    void statusClass();
    void statusTexts_data();
    void statusTexts();
    void latestAttempts();
    void updatesAttemptResults();
    void attemptResultsAllOrNothing();
    void addsGradings();
    void gradingsAllOrNothing();
    void testsNeedingGrading_data();
    void testsNeedingGrading();

private:
    // Declared ahead of the two connections, so it outlives them when the members are destroyed in
    // reverse order.
    TPackagedTestDatabase mDatabases{QStringLiteral("grading_task_list")};
    QSqlDatabase mSchool;
    // The school with the entry questions and drill levels of the tests and the course.
    QSqlDatabase mQuestionSchool;
};

void TstGradingTaskList::initTestCase()
{
    // Shared by the listing and latest-attempt tests, which rely on its rows staying as the
    // fixture made them. A test that writes must open its own database.
    mSchool = mDatabases.open(TGradingFixture::schoolStatements());
    QVERIFY(mSchool.isOpen());
}

void TstGradingTaskList::listsTheClass_data()
{
    QTest::addColumn<GradingStatus>("status");
    QTest::addColumn<QSet<int>>("appNums");
    QTest::addColumn<GradingTaskFilter>("filter");
    QTest::addColumn<QList<Attempt>>("expected");

    const GradingTaskFilter none;
    // Newest submission first; (3,2) and (3,1) were submitted together, (3,2) ran later.
    // The course enrolment (4,1) and the attempt without a grading (3,3) are never listed.
    QTest::newRow("any") << GradingStatus::Any << QSet<int>{} << none
                         << QList<Attempt>{{1, 2}, {2, 1}, {3, 2}, {3, 1}, {1, 1}, {2, 2}};
    // Needed gathers two stored statuses: (2,1) is appealed and (1,1) is pending.
    QTest::newRow("needed: pending and appealed") << GradingStatus::Needed << QSet<int>{} << none
                                                  << QList<Attempt>{{2, 1}, {1, 1}};
    QTest::newRow("graded") << GradingStatus::Graded << QSet<int>{} << none << QList<Attempt>{{1, 2}};
    QTest::newRow("auto graded") << GradingStatus::AutoGraded << QSet<int>{} << none << QList<Attempt>{{3, 2}};
    QTest::newRow("ignore") << GradingStatus::Ignore << QSet<int>{} << none << QList<Attempt>{{3, 1}};
    QTest::newRow("incomplete") << GradingStatus::Incomplete << QSet<int>{} << none << QList<Attempt>{{2, 2}};
    QTest::newRow("application") << GradingStatus::Any << QSet<int>{3} << none << QList<Attempt>{{3, 2}, {3, 1}};
    // Application 3 has only (3,2), auto graded, and (3,1), ignored. Neither needs grading, so the
    // result equals that of application 2 alone.
    QTest::newRow("two applications") << GradingStatus::Needed << QSet<int>{2, 3} << none
                                      << QList<Attempt>{{2, 1}, {1, 1}};

    GradingTaskFilter users;
    // Ann owns enrolment 1 and Cy enrolment 3. Ben's attempts (2,1) and (2,2) drop out and the
    // others keep their order.
    users.userNums = {TGradingFixture::annNum, TGradingFixture::cyNum};
    QTest::newRow("users") << GradingStatus::Any << QSet<int>{} << users
                           << QList<Attempt>{{1, 2}, {3, 2}, {3, 1}, {1, 1}};
    GradingTaskFilter ownClass;
    ownClass.classNums = {TGradingFixture::stringsClass};
    QTest::newRow("class of the user row") << GradingStatus::Any << QSet<int>{} << ownClass
                                           << QList<Attempt>{{1, 2}, {1, 1}};
    GradingTaskFilter furtherClass;
    // Ben's attempts must be found through this class too, not just through a class held on the
    // user row as in the row before.
    furtherClass.classNums = {TGradingFixture::windsClass};
    QTest::newRow("further class") << GradingStatus::Any << QSet<int>{} << furtherClass
                                   << QList<Attempt>{{2, 1}, {2, 2}};
    GradingTaskFilter bothClasses;
    // Class numbers are alternatives: together they admit (1,1), (1,2), (2,1) and (2,2), and the
    // status then leaves two of them.
    bothClasses.classNums = {TGradingFixture::stringsClass, TGradingFixture::windsClass};
    QTest::newRow("both classes, needed") << GradingStatus::Needed << QSet<int>{} << bothClasses
                                          << QList<Attempt>{{2, 1}, {1, 1}};
    GradingTaskFilter tests;
    tests.testNums = {TGradingFixture::secondTest};
    QTest::newRow("tests") << GradingStatus::Any << QSet<int>{} << tests << QList<Attempt>{{3, 2}, {3, 1}};
    GradingTaskFilter enrolments;
    // Enrolment 4 exists but belongs to a course, so asking for it by number adds nothing to the
    // attempts of enrolment 2.
    enrolments.courseUserNums = {2, 4};
    QTest::newRow("enrolments; a course's is none") << GradingStatus::Any << QSet<int>{} << enrolments
                                                    << QList<Attempt>{{2, 1}, {2, 2}};

    // The pairs are alternatives of one condition: each listed task meets the others too.
    GradingTaskFilter attempts;
    // Four pairs are asked for and three come back, since (3,3) has no grading. They come in
    // submission order, not in the order given here.
    attempts.attempts = {{1, 1}, {2, 2}, {3, 2}, {3, 3}};
    QTest::newRow("attempts") << GradingStatus::Any << QSet<int>{} << attempts
                              << QList<Attempt>{{3, 2}, {1, 1}, {2, 2}};
    // Of the three attempts found above only (1,1) needs grading. If the status bound to just one
    // of the pairs, (3,2) or (2,2) could slip in.
    QTest::newRow("attempts, needed") << GradingStatus::Needed << QSet<int>{} << attempts << QList<Attempt>{{1, 1}};
    // Application 2 rules out (3,2), which belongs to application 3.
    QTest::newRow("attempts of an application") << GradingStatus::Any << QSet<int>{2} << attempts
                                                << QList<Attempt>{{1, 1}, {2, 2}};
    GradingTaskFilter attemptsOfUser = attempts;
    // Of the listed pairs only (2,2) is Ben's. His other attempt (2,1) stays out because the pairs
    // don't name it.
    attemptsOfUser.userNums = {TGradingFixture::benNum};
    QTest::newRow("attempts of a user") << GradingStatus::Any << QSet<int>{} << attemptsOfUser
                                        << QList<Attempt>{{2, 2}};
    GradingTaskFilter courseAttempt;
    // Naming the attempt outright doesn't get round the rule that course enrolments are left out.
    // An empty result is still a success.
    courseAttempt.attempts = {{4, 1}};
    QTest::newRow("attempt of a course enrolment") << GradingStatus::Any << QSet<int>{} << courseAttempt
                                                   << QList<Attempt>{};
}

void TstGradingTaskList::listsTheClass()
{
    QFETCH(GradingStatus, status);
    QFETCH(QSet<int>, appNums);
    QFETCH(GradingTaskFilter, filter);
    QFETCH(QList<Attempt>, expected);

    // Starts with one default task, so a call that appended to the list instead of replacing it
    // would fail the comparison.
    QList<GradingTask> tasks{GradingTask()};
    TTaskResult result;
    QVERIFY2(TCourseGrading::getGradingTaskList(result, mSchool, status, appNums, filter, tasks),
             qPrintable(result.fullMessage()));
    QCOMPARE(attemptsOf(tasks), expected);
    for (const GradingTask &task : tasks) {
        // The query picks by status in the database, while statusClass() works it out from the
        // fields of the task. Both must agree for each listed task, so a change to one rule needs
        // the same change in the other.
        if (status != GradingStatus::Any)
            QCOMPARE(task.statusClass(), status);
    }
}

void TstGradingTaskList::fillsTasks()
{
    QList<GradingTask> tasks;
    TTaskResult result;
    QVERIFY2(TCourseGrading::getGradingTaskList(result, mSchool, GradingStatus::Any, {}, {}, tasks),
             qPrintable(result.fullMessage()));

    // Fields not named here stay at the defaults of a new task. The grading time is one of them,
    // as is marks, because the list is read with Any.
    GradingTask first;
    first.userNum = TGradingFixture::annNum;
    first.userLoginName = QStringLiteral("ann");
    first.userFirstName = QStringLiteral("Ann");
    first.userLastName = QStringLiteral("Alto");
    first.testNum = TGradingFixture::firstTest;
    first.courseUserNum = 1;
    first.courseAttemptNum = 1;
    first.gradingUserNum = 0; // the runner's grading names no grader
    first.ltiResourceLinkTitle = QStringLiteral("Week 3 quiz");
    first.ltiContextTitle = QStringLiteral("Theory 101");
    first.attemptResult = TCourseEnumsNS::carComplete;
    first.gradingStatus = TCourseEnumsNS::cgsPending;
    first.testSubmitted = at("2026-03-02T10:00:00");
    first.attemptLatest = at("2026-03-02T09:59:00");
    first.allowanceChecks = 1.5f;
    first.maxAttemptsOverride = 3;
    QCOMPARE(taskOf(tasks, 1, 1), first);

    // Of several gradings, the latest's status, grader and time.
    GradingTask appealed;
    appealed.userNum = TGradingFixture::benNum;
    appealed.userLoginName = QStringLiteral("ben");
    appealed.userFirstName = QStringLiteral("Ben");
    appealed.userLastName = QStringLiteral("Bass");
    appealed.testNum = TGradingFixture::firstTest;
    appealed.courseUserNum = 2;
    appealed.courseAttemptNum = 1;
    appealed.gradingUserNum = TGradingFixture::graderNum;
    appealed.graderLoginName = QStringLiteral("greta");
    appealed.graderFirstName = QStringLiteral("Greta");
    appealed.graderLastName = QStringLiteral("Marks");
    appealed.attemptResult = TCourseEnumsNS::carCourseExpired;
    appealed.gradingStatus = TCourseEnumsNS::cgsAppealed;
    appealed.testSubmitted = at("2026-03-04T10:00:00");
    appealed.gradingTime = at("2026-03-05T12:00:00");
    QCOMPARE(taskOf(tasks, 2, 1), appealed);
    // The flag is what separates "Partly graded" from "Needs grading" in the status texts of a
    // pending task.
    QVERIFY(taskOf(tasks, 1, 2).hasManualGrades);
}

void TstGradingTaskList::marksOnlyForGradedClasses_data()
{
    QTest::addColumn<GradingStatus>("status");
    QTest::addColumn<int>("courseUserNum");
    QTest::addColumn<int>("attemptNum");
    QTest::addColumn<int>("marks");

    // The marks of the last attempt of each entry: 7 + 5, not the earlier 4.
    QTest::newRow("graded") << GradingStatus::Graded << 1 << 2 << 12;
    QTest::newRow("auto graded") << GradingStatus::AutoGraded << 3 << 2 << 9;
    // The attempt that has 12 marks under Graded has 0 here. The class asked for decides whether
    // marks are filled in, not the status of the task itself.
    QTest::newRow("any") << GradingStatus::Any << 1 << 2 << 0;
    QTest::newRow("needed") << GradingStatus::Needed << 2 << 1 << 0;
    QTest::newRow("ignore") << GradingStatus::Ignore << 3 << 1 << 0;
    QTest::newRow("incomplete") << GradingStatus::Incomplete << 2 << 2 << 0;
}

void TstGradingTaskList::marksOnlyForGradedClasses()
{
    QFETCH(GradingStatus, status);
    QFETCH(int, courseUserNum);
    QFETCH(int, attemptNum);
    QFETCH(int, marks);

    QList<GradingTask> tasks;
    TTaskResult result;
    GradingTaskFilter filter;
    // Narrows the list to a single attempt, so that the first task below is the one the row means.
    filter.attempts = {{courseUserNum, attemptNum}};
    QVERIFY2(TCourseGrading::getGradingTaskList(result, mSchool, status, {}, filter, tasks),
             qPrintable(result.fullMessage()));
    // A failed QCOMPARE leaves the function, so first() is never reached with an empty list.
    QCOMPARE(tasks.size(), 1);
    QCOMPARE(tasks.first().marks, marks);
}

void TstGradingTaskList::statusClass_data()
{
    QTest::addColumn<GradingTask>("task");
    QTest::addColumn<GradingStatus>("status");

    using namespace TCourseEnumsNS;
    // For an automatic grading the attempt result decides: complete or out of time counts as
    // AutoGraded, incomplete as Incomplete.
    QTest::newRow("auto, complete") << task(cgsAuto, carComplete) << GradingStatus::AutoGraded;
    QTest::newRow("auto, time ran out") << task(cgsAuto, carCourseExpired) << GradingStatus::AutoGraded;
    QTest::newRow("auto, incomplete") << task(cgsAuto, carIncomplete) << GradingStatus::Incomplete;
    QTest::newRow("pending, submitted") << task(cgsPending, carSubmittedIncomplete) << GradingStatus::Needed;
    // Pending alone isn't enough for Needed: while the attempt still waits for its submission,
    // there is nothing to grade yet and it counts as Incomplete.
    QTest::newRow("pending, waiting for submission") << task(cgsPending, carWaitingSubmit)
                                                     << GradingStatus::Incomplete;
    // Ignore takes precedence over the attempt result. The same carIncomplete gives Incomplete
    // under cgsAuto.
    QTest::newRow("ignore, incomplete") << task(cgsIgnore, carIncomplete) << GradingStatus::Ignore;
    QTest::newRow("graded") << task(cgsGraded, carSubmittedComplete) << GradingStatus::Graded;
    // An appeal counts as Needed whatever the attempt result, here even with carNotAttempted.
    QTest::newRow("appealed, not attempted") << task(cgsAppealed, carNotAttempted) << GradingStatus::Needed;
}

void TstGradingTaskList::statusClass()
{
    QFETCH(GradingTask, task);
    QFETCH(GradingStatus, status);
    QCOMPARE(task.statusClass(), status);
}

void TstGradingTaskList::statusTexts_data()
{
    QTest::addColumn<GradingTask>("task");
    QTest::addColumn<QString>("text");

    using namespace TCourseEnumsNS;
    QTest::newRow("automatic") << task(cgsAuto, carSubmittedComplete) << "Automatic";
    QTest::newRow("automatic, incomplete") << task(cgsAuto, carNotAttempted) << "Incomplete";
    // The text is finer than the class: this task and the next one are both unfinished, yet only
    // the one waiting for submission reads "Not submitted".
    QTest::newRow("not submitted") << task(cgsPending, carWaitingSubmit) << "Not submitted";
    QTest::newRow("pending, incomplete") << task(cgsPending, carIncomplete) << "Incomplete";
    // Differs from an ordinary pending task by the manual grades alone. With the flag off, a
    // complete attempt would read "Needs grading".
    QTest::newRow("partly graded") << task(cgsPending, carComplete, true) << "Partly graded";
    QTest::newRow("needs grading") << task(cgsPending, carSubmittedIncomplete) << "Needs grading";
    QTest::newRow("don't grade") << task(cgsIgnore, carComplete) << "Don't grade";
    QTest::newRow("appealed") << task(cgsAppealed, carComplete) << "Appealed";
    QTest::newRow("graded") << task(cgsGraded, carComplete) << "Graded";
    // A status number outside the enum gives an empty text, not an error.
    QTest::newRow("unknown status") << task(7, carComplete) << "";
    // An attempt that ran out of time keeps the text of its status and gets the time limit added
    // behind it.
    QTest::newRow("time ran out, needs grading") << task(cgsPending, carCourseExpired)
                                                 << "Needs grading - time limit exceeded";
    QTest::newRow("time ran out, don't grade") << task(cgsIgnore, carCourseExpired)
                                               << "Don't grade - time limit exceeded";
    // The addition doesn't depend on the status text: with an empty one the result begins with the
    // space and dash of the suffix.
    QTest::newRow("time ran out, unknown status") << task(9, carCourseExpired) << " - time limit exceeded";
}

void TstGradingTaskList::statusTexts()
{
    QFETCH(GradingTask, task);
    QFETCH(QString, text);
    QCOMPARE(task.gradingStatusTexts(), text);
}

void TstGradingTaskList::latestAttempts()
{
    // Whatever their status or test: the highest attempt of each course-user row.
    QHash<int, int> latest{{99, 1}};
    TTaskResult result;
    QVERIFY2(TCourseGrading::readLatestAttempts(result, mSchool, latest), qPrintable(result.fullMessage()));
    // The entry for 99 must be gone, so the hash is replaced rather than added to. Unlike the task
    // list, this reading counts the ungraded attempt (3,3) and the course enrolment 4.
    QCOMPARE(latest, (QHash<int, int>{{1, 2}, {2, 2}, {3, 3}, {4, 1}}));
}

void TstGradingTaskList::updatesAttemptResults()
{
    // A database of its own, since the rows written here would alter the order and statuses that
    // the tests on mSchool expect.
    const QSqlDatabase database = mDatabases.open(TGradingFixture::schoolStatements());
    QVERIFY(database.isOpen());
    GradingTask submitted;
    submitted.courseUserNum = 2;
    submitted.courseAttemptNum = 2;
    submitted.attemptResult = TCourseEnumsNS::carSubmittedIncomplete;
    submitted.testSubmitted = at("2026-03-08T11:30:00");
    // testSubmitted is left unset, and such an invalid time has to be stored as NULL, clearing the
    // old submission time of (1,1).
    GradingTask reopened;
    reopened.courseUserNum = 1;
    reopened.courseAttemptNum = 1;
    reopened.attemptResult = TCourseEnumsNS::carIncomplete;
    TTaskResult result;
    QVERIFY2(TCourseGrading::updateAttemptResult(result, database, {submitted, reopened}),
             qPrintable(result.fullMessage()));
    // Reads the neighbouring attempts as well: (1,2) and (2,1) weren't in the list and must keep
    // their values. (2,2) gets result 5 with the new time, and (1,1) gets 0 with no time.
    QCOMPARE(TPackagedTestDatabase::rows(database,
                                         QStringLiteral("SELECT COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, "
                                                        "CAST(TEST_SUBMITTED AS VARCHAR(30)) FROM G_COURSE_ATTEMPT "
                                                        "WHERE COURSE_USER_NUM IN (1, 2) ORDER BY 1, 2")),
             (QStringList{"1|1|0|<null>", "1|2|6|2026-03-05 10:00:00.0000", "2|1|2|2026-03-04 10:00:00.0000",
                          "2|2|5|2026-03-08 11:30:00.0000"}));
}

void TstGradingTaskList::attemptResultsAllOrNothing()
{
    // The trigger makes the database itself refuse any attempt updated to result 99, which gives a
    // failure in the middle of a list of otherwise valid updates.
    const QSqlDatabase database = mDatabases.open(
        TGradingFixture::schoolStatements()
        << QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused'")
        << QStringLiteral("CREATE TRIGGER T_TEST_REFUSE FOR G_COURSE_ATTEMPT BEFORE UPDATE AS BEGIN "
                          "IF (NEW.ATTEMPT_RESULT = 99) THEN EXCEPTION E_TEST_REFUSED; END"));
    QVERIFY(database.isOpen());
    const QString select = QStringLiteral("SELECT COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, TEST_SUBMITTED "
                                          "FROM G_COURSE_ATTEMPT ORDER BY 1, 2");
    // Taken before the call, so that the comparison at the end covers each attempt and not only
    // the two in the list.
    const QStringList before = TPackagedTestDatabase::rows(database, select);
    GradingTask accepted;
    accepted.courseUserNum = 2;
    accepted.courseAttemptNum = 2;
    accepted.attemptResult = TCourseEnumsNS::carComplete;
    accepted.testSubmitted = at("2026-03-08T11:30:00");
    // The copy keeps attempt number 2 and so becomes (1,2). That row must exist, because the
    // trigger runs only for rows that an update really reaches.
    GradingTask refused = accepted;
    refused.courseUserNum = 1;
    refused.attemptResult = 99;
    TTaskResult result;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));
    // The valid task stands first, so its change may already have been made when the second is
    // refused. It has to be undone along with it.
    QVERIFY(!TCourseGrading::updateAttemptResult(result, database, {accepted, refused}));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    QCOMPARE(TPackagedTestDatabase::rows(database, select), before);
}

void TstGradingTaskList::addsGradings()
{
    const QSqlDatabase database = mDatabases.open(TGradingFixture::schoolStatements());
    QVERIFY(database.isOpen());
    QList<GradingTask> tasks;
    TTaskResult result;
    GradingTaskFilter filter;
    filter.attempts = {{1, 2}, {3, 1}};
    QVERIFY2(TCourseGrading::getGradingTaskList(result, database, GradingStatus::Any, {}, filter, tasks),
             qPrintable(result.fullMessage()));
    QCOMPARE(tasks.size(), 2);
    // Only the status is changed. The pairs read from the database still tell updateGradingStatus
    // which attempts the new gradings belong to.
    for (GradingTask &task : tasks)
        task.gradingStatus = TCourseEnumsNS::cgsIgnore;
    // A second of slack on both sides keeps small differences in precision between the stored time
    // and this clock from failing the check.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // Adds a grading rather than changing the old one: (1,2) goes on to number 2 and (3,1) to
    // number 1. The queries below spell out the grader as 1000012, so they have to follow if
    // benNum changes.
    QVERIFY2(TCourseGrading::updateGradingStatus(result, database, TGradingFixture::benNum, tasks),
             qPrintable(result.fullMessage()));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    // The next number after the latest grading, without grades of its own.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                                                  "GRADING_NUM, GRADING_USER_NUM, GRADING_STATUS "
                                                                  "FROM G_COURSE_ATTEMPT_GRADING WHERE "
                                                                  "GRADING_USER_NUM = 1000012 ORDER BY 1, 2")),
             (QStringList{"1|2|2|1000012|2", "3|1|1|1000012|2"}));
    // The stored time must be that of the call, not the gradingTime that came with the tasks when
    // they were read.
    const QDateTime stamped = TPackagedTestDatabase::value(database, QStringLiteral("SELECT MIN(GRADING_TIME) FROM "
                                                                                    "G_COURSE_ATTEMPT_GRADING WHERE "
                                                                                    "GRADING_USER_NUM = 1000012"))
                                  .toDateTime();
    QVERIFY2(stamped >= before && stamped <= after, qPrintable(stamped.toString(Qt::ISODate)));
    // Only the latest grading counts for the status. (1,2) was Graded before and is now found
    // under Ignore, next to (3,1), which already was.
    QVERIFY2(TCourseGrading::getGradingTaskList(result, database, GradingStatus::Ignore, {}, filter, tasks),
             qPrintable(result.fullMessage()));
    QCOMPARE(attemptsOf(tasks), (QList<Attempt>{{1, 2}, {3, 1}}));
}

void TstGradingTaskList::gradingsAllOrNothing()
{
    const QSqlDatabase database = mDatabases.open(TGradingFixture::schoolStatements());
    QVERIFY(database.isOpen());
    const QString select = QStringLiteral("SELECT COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, GRADING_STATUS "
                                          "FROM G_COURSE_ATTEMPT_GRADING ORDER BY 1, 2, 3");
    // Includes the grading numbers, so a grading left behind by the failed call would appear as an
    // additional row.
    const QStringList before = TPackagedTestDatabase::rows(database, select);
    GradingTask graded;
    graded.courseUserNum = 1;
    graded.courseAttemptNum = 1;
    graded.gradingStatus = TCourseEnumsNS::cgsGraded;
    // (3,3) has no grading to follow: its number would be NULL.
    GradingTask ungraded = graded;
    ungraded.courseUserNum = 3;
    ungraded.courseAttemptNum = 3;
    TTaskResult result;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Executing query")));
    // The grading for (1,1) would be accepted on its own. As it comes before the refused one, the
    // comparison below shows that it is taken back too.
    QVERIFY(!TCourseGrading::updateGradingStatus(result, database, TGradingFixture::graderNum, {graded, ungraded}));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    QCOMPARE(TPackagedTestDatabase::rows(database, select), before);
}

void TstGradingTaskList::testsNeedingGrading_data()
{
    QTest::addColumn<QSet<int>>("questionNums");
    QTest::addColumn<QSet<int>>("testNums");

    // No questions must mean no tests, not a search without restriction.
    QTest::newRow("none asked") << QSet<int>{} << QSet<int>{};
    // Reaches test 1000200 directly, through a question stored with its entry.
    QTest::newRow("entry question") << QSet<int>{1000501} << QSet<int>{1000200};
    // Reaches test 1000201 indirectly: its entry names drill level 1000700, and that level
    // contains question 1000502.
    QTest::newRow("question of a drill level") << QSet<int>{1000502} << QSet<int>{1000201};
    // Both routes are combined into one set, and 1000999, which isn't used anywhere, neither adds
    // a test nor causes a failure.
    QTest::newRow("both ways") << QSet<int>{1000501, 1000502, 1000999} << QSet<int>{1000200, 1000201};
    // 1000300 uses this question in both ways, through level 1000701 and as an entry question, but
    // it is a course and so must not be reported.
    QTest::newRow("only in a course") << QSet<int>{1000503} << QSet<int>{};
    QTest::newRow("used nowhere") << QSet<int>{1000999} << QSet<int>{};
}

void TstGradingTaskList::testsNeedingGrading()
{
    QFETCH(QSet<int>, questionNums);
    QFETCH(QSet<int>, testNums);

    // This slot runs once per data row, so the larger school is built on the first row and reused.
    // That works because the rows only read from it.
    if (!mQuestionSchool.isOpen()) {
        mQuestionSchool = mDatabases.open(
            TGradingFixture::schoolStatements()
            << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM) VALUES (1000200, 1)")
            << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM) VALUES (1000201, 1)")
            << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM) VALUES (1000300, 1)")
            << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM) VALUES (1000300, 2)")
            << QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM) VALUES (1000200, 1)")
            << QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_NUM) "
                              "VALUES (1000200, 1, 1000501)")
            << QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, LEVEL_DEF_NUM) "
                              "VALUES (1000201, 1, 1000700)")
            << QStringLiteral("INSERT INTO L_CONTENT_QUESTION (LEVEL_DEF_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                              "VALUES (1000700, 1, 1000502)")
            << QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, LEVEL_DEF_NUM) "
                              "VALUES (1000300, 1, 1000701)")
            << QStringLiteral("INSERT INTO L_CONTENT_QUESTION (LEVEL_DEF_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                              "VALUES (1000701, 1, 1000503)")
            << QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM) VALUES (1000300, 2)")
            << QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_NUM) "
                              "VALUES (1000300, 2, 1000503)"));
    }
    QVERIFY(mQuestionSchool.isOpen());
    // The stale 42 must disappear even where the expected set is empty, so the call has to clear
    // its output when it finds nothing or is asked for nothing.
    QSet<int> found{42};
    TTaskResult result;
    QVERIFY2(TCourseList::testsNeedingGrading(result, mQuestionSchool, questionNums, found), qPrintable(result.fullMessage()));
    QCOMPARE(found, testNums);
}

QTEST_GUILESS_MAIN(TstGradingTaskList)
#include "tst_grading_task_list.moc"
