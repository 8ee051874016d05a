/*
 * Qt Test cases for TCourseRunnerState::loadUserRestart, which rebuilds a user's place in a course
 * or test from stored attempt, entry and question rows. initTestCase fills one database from Rows,
 * and makeState gives a test a new runner state of five entries on that connection. The test then
 * calls loadUserRestart with an attempt number, where 0 asks for the latest, and a load mode, and
 * compares the state's fields with figures worked out from the inserts. Those figures are tied to
 * Rows, so a changed insert can shift several tests. The two tests that insert question rows
 * themselves open their own database and replace the state's connection before loading.
 */
#include "application/course_runner/course_runner_state.h"
#include "../support/plain_runner_state.h"
#include "content/course/course_type_enums.h"
#include "content/course/records/course_entry_drill.h"
#include "content/topics/generic_drill_assessor.h"
#include "core/json/binary_json.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>

#include <memory>

using namespace TCourseEnumsNS;
using TCourseTypeEnumNS::TCourseEntryType;
using TCourseTypeEnumNS::TCourseType;

// QTest::addColumn and QFETCH pass values through Qt's metatype system. TCourseType is a column
// type in entryResults and TErrorType in unknownAssessorTopic.
Q_DECLARE_METATYPE(TCourseType)
Q_DECLARE_METATYPE(TErrorTypeNS::TErrorType)

namespace {

// The inserts in Rows spell 40 and 50 out as literals, so these constants and the SQL text have to
// change together.
constexpr int CourseNum = 40;
constexpr int TestNum = 50;
// Five is enough to reach entry 4, where Ann stopped, and small enough that the stored row for
// entry 9 falls outside the task.
constexpr int EntryCount = 5;

// Ann (7) took course 40 three times and stopped in attempt 3 at entry 4, entry attempt 2,
// question index 5; attempt 2 reached entry 2 in its second entry attempt. Ann also took test
// 50 on its own and as entry 3 of course 40; each has entry 1 run twice. Bob (8) never took
// anything. Cat (9) came through a learning platform (link "L1", attempts 1 and 2) and has
// results up to attempt 3; Dan (10) has platform attempts for link "L2" but no course-user row.
const QStringList Rows = {
    "insert into G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, COURSE_ENTRY_NUM, TEST_NUM, LAST_ATTEMPT_NUM, "
    "LAST_ENTRY_NUM, LAST_ENTRY_ATTEMPT_NUM, LAST_ENTRY_QUESTION_INDEX) values (1, 7, 40, null, null, 3, 4, 2, 5)",
    "insert into G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, COURSE_ENTRY_NUM, TEST_NUM, LAST_ATTEMPT_NUM, "
    "LAST_ENTRY_NUM, LAST_ENTRY_ATTEMPT_NUM, LAST_ENTRY_QUESTION_INDEX) values (2, 7, null, null, 50, 1, 1, 2, null)",
    "insert into G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, COURSE_ENTRY_NUM, TEST_NUM, LAST_ATTEMPT_NUM, "
    "LAST_ENTRY_NUM, LAST_ENTRY_ATTEMPT_NUM, LAST_ENTRY_QUESTION_INDEX) values (3, 7, 40, 3, 50, 1, 1, 2, null)",
    "insert into G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, COURSE_ENTRY_NUM, TEST_NUM, LAST_ATTEMPT_NUM, "
    "LAST_ENTRY_NUM, LAST_ENTRY_ATTEMPT_NUM, LAST_ENTRY_QUESTION_INDEX) values (4, 9, 40, null, null, 2, 3, 1, 4)",
    "insert into G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, USE_STORED_MARKS, "
    "ALLOWANCE_CHECKS, ALLOWANCE_PLAYS, ALLOWANCE_TIME_LIMITS, MAX_ATTEMPTS_OVERRIDE) values (1, 2, 1, 1, 1.5, null, 2, 4)",
    "insert into G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, USE_STORED_MARKS, "
    "ALLOWANCE_CHECKS, ALLOWANCE_PLAYS, ALLOWANCE_TIME_LIMITS, MAX_ATTEMPTS_OVERRIDE) values (1, 3, 0, null, null, 3, 3, 0)",
    "insert into G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM) values (2, 1)",
    "insert into G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM) values (3, 1)",
    "insert into G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM) values (4, 2)",
    "insert into G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM) values (4, 3)",
    "insert into G_COURSE_ATTEMPT_TIME (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_STARTED, TIME_SPENT_MSECS) "
    "values (1, 2, '2026-03-01 10:00:00', 700)",
    "insert into G_COURSE_ATTEMPT_TIME (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_STARTED, TIME_SPENT_MSECS) "
    "values (1, 3, '2026-03-02 10:00:00', 1000)",
    "insert into G_COURSE_ATTEMPT_TIME (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_STARTED, TIME_SPENT_MSECS) "
    "values (1, 3, '2026-03-03 10:00:00', 2500)",
    "insert into G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_ATTEMPTED, "
    "DRILL_CORRECT, COMPLEX_MARKS, TIME_SPENT_MSECS, ENTRY_ATTEMPT_STARTED) "
    "values (1, 2, 1, 1, 2, 1, 6, 100, '2026-03-01 10:00:00')",
    "insert into G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_ATTEMPTED, "
    "ENTRY_ACTION) values (1, 2, 2, 1, 1, 1)",
    "insert into G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_ATTEMPTED) "
    "values (1, 2, 2, 2, 1)",
    "insert into G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_ATTEMPTED) "
    "values (1, 2, 3, 1, 0)",
    "insert into G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_ATTEMPTED) "
    "values (1, 3, 4, 1, 1)",
    "insert into G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_ATTEMPTED, "
    "DRILL_CORRECT, COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_INCORRECT, COMPLEX_MARKS, TIME_SPENT_MSECS, ENTRY_ACTION) "
    "values (1, 3, 4, 2, 3, 2, 9, 7, 2, 14, 4000, 3)",
    // Entry 9 lies beyond the task's five entries.
    "insert into G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_ATTEMPTED) "
    "values (1, 3, 9, 1, 5)",
    "insert into G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, TIME_SPENT_MSECS) "
    "values (2, 1, 1, 1, 300)",
    "insert into G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, TIME_SPENT_MSECS) "
    "values (2, 1, 1, 2, 450)",
    "insert into G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, TIME_SPENT_MSECS) "
    "values (3, 1, 1, 1, 300)",
    "insert into G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, TIME_SPENT_MSECS) "
    "values (3, 1, 1, 2, 450)",
    // A pre-written entry row: counters and action NULL.
    "insert into G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, ENTRY_ACTION, "
    "DRILL_ATTEMPTED, DRILL_CORRECT, TIME_SPENT_MSECS) values (2, 1, 2, 1, null, null, null, null)",
    "insert into G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_ATTEMPTED) "
    "values (4, 2, 3, 1, 2)",
    "insert into G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_ATTEMPTED) "
    "values (4, 3, 1, 1, 0)",
    "insert into G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) values (9, 'L1', 1)",
    "insert into G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) values (9, 'L1', 2)",
    "insert into G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) values (10, 'L2', 1)",
    // Questions of attempt 3, entry 4: one of the superseded entry attempt 1; in entry attempt 2
    // question 2 has only a teacher's marks and question 3 has bytes that are not binary JSON.
    "insert into G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
    "DRILL_QUESTION_NUM, QUESTION_NUM, PLAYS_USED) values (1, 3, 4, 1, 1, 77, 9)",
    "insert into G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
    "DRILL_QUESTION_NUM, QUESTION_NUM) values (1, 3, 4, 2, 2, 78)",
    "insert into G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
    "DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_MARKS) values (1, 3, 4, 2, 2, 1, 8)",
    "insert into G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
    "DRILL_QUESTION_NUM, QUESTION_NUM, QUESTION_ACTION, QUESTION_ATTEMPT_STARTED, TIME_SPENT_MSECS, PLAYS_USED, "
    "PLAYS2_USED, RECORDS_USED, AUTO_GRADED, QUESTION, ASSESSOR, ANSWER) "
    "values (1, 3, 4, 2, 3, 79, 2, '2026-03-03 10:05:00', 1200, 2, 1, 1, 0, x'00FF13', x'DEADBEEF', x'0102')",
    "insert into G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
    "DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_INCORRECT, COMPLEX_MARKS) "
    "values (1, 3, 4, 2, 3, 0, 4, 3, 1, 6)",
    "insert into G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
    "DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_MARKS) values (1, 3, 4, 2, 3, 1, 2)",
};

// Five library drills of one question each.
TCourseRunnerEntryPtr makeEntry(int entryNum)
{
    auto record = TCourseEntryPtr::create();
    record->ENTRY_NUM = entryNum;
    record->ENTRY_TYPE = TCourseEntryType::cetDrillLibrary;
    auto drill = TCourseEntryDrillPtr::create();
    // The drill asks for one question, yet the stored rows of entry 4 reach position 3.
    // questionRecords therefore shows that the restored list follows the stored positions and not
    // this number.
    drill->QUESTIONS = 1;
    record->setDrill(drill);
    return TCourseRunnerEntryPtr::create(record);
}

} // namespace

class TstCourseRunnerStateRestart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test pairs a function with its table by name: restartPosition_data runs first, then
    // restartPosition once for each row. Renaming one of a pair without the other leaves QFETCH
    // with no data.
    void restartPosition_data();
    void restartPosition();
    void entryResults_data();
    void entryResults();
    void attemptFlagsAndAllowances_data();
    void attemptFlagsAndAllowances();
    void questionRecords();
    void questionsWithoutObjects();
    void previewReadsNothing();
    void unknownAssessorTopic_data();
    void unknownAssessorTopic();
    void undecodableStoredObject_data();
    void undecodableStoredObject();

private:
    std::unique_ptr<TCourseRunnerState> makeState(int userNum, TCourseType type, const QString &ltiLink = QString(),
                                                  int parentCourseNum = 0) const;

    // Members are destroyed in reverse order of declaration, so the connection handle below goes
    // before the object that opened it. Keep this order.
    TPackagedTestDatabase mDatabases{QStringLiteral("restart")};
    QSqlDatabase mDatabase;
};

// Builds a state ready for loadUserRestart but loads nothing, so a test can still change the
// platform, preview mode or connection first. A parentCourseNum above 0 makes the task a test held
// by that course.
std::unique_ptr<TCourseRunnerState> TstCourseRunnerStateRestart::makeState(int userNum, TCourseType type,
                                                                            const QString &ltiLink,
                                                                            int parentCourseNum) const
{
    TLtiTaskPtr ltiTask;
    // Without a link the task pointer stays null, which is how the tests stand for a user who did
    // not come through a learning platform.
    if (!ltiLink.isEmpty()) {
        ltiTask = TLtiTaskPtr::create();
        ltiTask->ltiResourceLinkId = ltiLink;
    }
    auto state = std::make_unique<TPlainRunnerState>(nullptr, ltiTask, false);
    // QSqlDatabase is a shared handle, so states built here use one and the same connection.
    state->database = mDatabase;
    state->userNum = userNum;
    state->course->COURSE_TYPE = type;
    state->course->COURSE_NUM = type == TCourseType::ctTest ? TestNum : CourseNum;
    if (parentCourseNum > 0) {
        // Entry 3 matches course-user row 3, which stores course 40, entry 3 and test 50. With
        // another entry number the fixture would hold no such row for Ann.
        state->parentCourseNum = parentCourseNum;
        state->parentEntryNum = 3;
    }
    // Entry numbers start at 1 and list positions at 0, so entry 4 is entries.at(3) throughout the
    // tests.
    for (int n = 1; n <= EntryCount; ++n)
        state->entries.append(makeEntry(n));
    state->entryCount = EntryCount;
    return state;
}

// Qt Test calls this once before the first test function and skips the test functions if it fails,
// so they can rely on mDatabase being open.
void TstCourseRunnerStateRestart::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mDatabase = mDatabases.open(Rows);
    QVERIFY(mDatabase.isValid());
}

void TstCourseRunnerStateRestart::cleanupTestCase()
{
    mDatabase.close();
    // Closing does not give up the handle. Assigning an empty QSqlDatabase drops this object's
    // reference to the connection, which Qt would otherwise regard as still in use if it were
    // removed.
    mDatabase = QSqlDatabase();
}

// Where a restart leaves the user: the attempt numbers, the position and the time spent,
// for each way of choosing the attempt.
void TstCourseRunnerStateRestart::restartPosition_data()
{
    QTest::addColumn<int>("userNum");
    QTest::addColumn<QString>("ltiLink");
    QTest::addColumn<int>("requested");
    QTest::addColumn<bool>("ok");
    // attempt, attempts made, next attempt, entry, entry attempt, question index, time spent
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<bool>("ltiReplace");

    // With no course-user row the attempt numbers are 0, the next attempt is 1, and the user
    // stands at entry 1, entry attempt 1.
    QTest::newRow("never took the course") << 8 << QString() << 0 << true << QList<int>{0, 0, 1, 1, 1, 0, 0} << false;
    // Position 4, 2, 5 comes straight from Ann's course-user row. The time is the sum of the two
    // sessions stored for attempt 3: 1000 + 2500 = 3500.
    QTest::newRow("latest attempt resumes where it stopped")
        << 7 << QString() << 0 << true << QList<int>{3, 3, 4, 4, 2, 5, 3500} << false;
    // Asking for 3 by number must give the same result as asking for 0, because 3 is
    // LAST_ATTEMPT_NUM and the saved position belongs to it.
    QTest::newRow("the latest attempt named keeps the position")
        << 7 << QString() << 3 << true << QList<int>{3, 3, 4, 4, 2, 5, 3500} << false;
    // Attempt 2 has rows for entries 1 to 3, but entry 3 has DRILL_ATTEMPTED 0, so entry 2 is the
    // highest one worked on and its later row gives entry attempt 2. The saved question index 5
    // belongs to attempt 3, so 0 is expected here.
    QTest::newRow("an earlier attempt starts at its highest entry")
        << 7 << QString() << 2 << true << QList<int>{2, 2, 3, 2, 2, 0, 700} << false;
    // Two platform rows for L1 make two attempts, but course results exist for attempt 3 as well.
    // The next attempt is therefore 4 and not 3, which keeps new results apart from the stored
    // ones.
    QTest::newRow("platform attempts count, next after the stored results")
        << 9 << QStringLiteral("L1") << 0 << true << QList<int>{2, 2, 4, 3, 1, 0, 0} << false;
    // Dan has a platform row for attempt 1, yet without a course-user row the counts stay at 0 and
    // the next attempt is 1. The expected ltiResultReplace of true sets this case apart from
    // Cat's.
    QTest::newRow("platform attempts without a course-user row")
        << 10 << QStringLiteral("L2") << 0 << true << QList<int>{0, 0, 1, 1, 1, 0, 0} << true;
    // The numbers and the last flag are placeholders here, since the test returns after checking
    // the error.
    QTest::newRow("named attempt of a user who never took it") << 8 << QString() << 2 << false << QList<int>() << false;
}

void TstCourseRunnerStateRestart::restartPosition()
{
    QFETCH(int, userNum);
    QFETCH(QString, ltiLink);
    QFETCH(int, requested);
    QFETCH(bool, ok);
    QFETCH(QList<int>, numbers);
    QFETCH(bool, ltiReplace);

    const auto state = makeState(userNum, TCourseType::ctCourse, ltiLink);
    QCOMPARE(state->loadUserRestart(requested, TCourseRunnerState::ldFull), ok);
    // A named attempt must exist for the user, whereas asking for 0 succeeds even for someone with
    // no rows. After a failure the position fields are not compared.
    if (!ok) {
        QCOMPARE(state->taskResult.message(), QStringLiteral("loadUserRestart: Attempt not found"));
        QCOMPARE(state->taskResult.errorType(), TErrorTypeNS::etResourceNotFound);
        QVERIFY(state->taskResult.detail().isEmpty());
        return;
    }
    QVERIFY2(state->taskResult.isOk(), qPrintable(state->taskResult.fullMessage()));
    // The order has to match the numbers column, because the lists are compared position by
    // position.
    const QList<int> actual{state->attemptNum, state->attemptsMade, state->nextAttemptNum, state->curEntryNum,
                            state->entryAttemptNum, state->questionIndex, state->timeSpentMs};
    QCOMPARE(actual, numbers);
    QCOMPARE(state->ltiResultReplace, ltiReplace);
    // The highest entry reached may lie beyond the current one but not before it, so the table
    // needs no exact value for it.
    QVERIFY(state->highwater >= state->curEntryNum);
    // Attempt number 0 means that no attempt was found, as for Bob and Dan, and the result then
    // has to say so too.
    if (state->attemptNum == 0)
        QCOMPARE(state->attemptResult, carNotAttempted);
}

// The entry rows: counters, times and actions, the time used (all entry attempts of a test,
// the latest of a course) and the highest entry worked on.
void TstCourseRunnerStateRestart::entryResults_data()
{
    QTest::addColumn<TCourseType>("type");
    QTest::addColumn<int>("parentCourseNum");
    QTest::addColumn<int>("usedMs");
    QTest::addColumn<int>("highwater");

    // Entry 1 was run twice, for 300 and 450 ms, so a test has used 300 + 450 = 750. Both rows
    // expect the same figures because the course-user rows 2 and 3 hold equal results; what
    // differs is which of them is found.
    QTest::newRow("test on its own") << TCourseType::ctTest << 0 << 750 << 1;
    QTest::newRow("test held by a course") << TCourseType::ctTest << CourseNum << 750 << 1;
}

void TstCourseRunnerStateRestart::entryResults()
{
    QFETCH(TCourseType, type);
    QFETCH(int, parentCourseNum);
    QFETCH(int, usedMs);
    QFETCH(int, highwater);

    const auto test = makeState(7, type, QString(), parentCourseNum);
    QVERIFY2(test->loadUserRestart(0, TCourseRunnerState::ldFull), qPrintable(test->taskResult.fullMessage()));
    // Ann has two course-user rows for test 50. Row 2 has no course and row 3 names course 40,
    // entry 3, so the parent decides which one is picked. As their results are equal, this number
    // is what tells a wrong choice.
    QCOMPARE(test->courseUserNum, parentCourseNum > 0 ? 3 : 2);
    const TCourseRunnerEntry &first = *test->entries.at(0);
    QCOMPARE(first.entryAttemptNum, 2);
    QCOMPARE(first.usedMs, usedMs);
    // Unlike usedMs, elapsedMs covers the latest entry attempt alone, hence 450 and not 750.
    QCOMPARE(first.elapsedMs, 450);
    QCOMPARE(test->highwater, highwater);
    // Only course-user row 2 has the row with NULL counters for entry 2. NULL must read as 0 for
    // the counters and as cdaContinue for the action.
    if (parentCourseNum == 0) {
        const TCourseRunnerEntry &prewritten = *test->entries.at(1);
        QCOMPARE(prewritten.counters.att, 0);
        QCOMPARE(prewritten.counters.cor, 0);
        QCOMPARE(prewritten.lastDrillAction, int(cdaContinue));
    }

    // In a course only the latest entry attempt's time counts.
    const auto course = makeState(7, TCourseType::ctCourse);
    QVERIFY2(course->loadUserRestart(0, TCourseRunnerState::ldFull), qPrintable(course->taskResult.fullMessage()));
    const TCourseRunnerEntry &fourth = *course->entries.at(3);
    QCOMPARE(fourth.entryAttemptNum, 2);
    QCOMPARE(fourth.usedMs, 4000);
    QCOMPARE(fourth.counters.att, 3);
    // The row stores no separate question count; the expected value equals DRILL_ATTEMPTED, which
    // is 3.
    QCOMPARE(fourth.counters.que, 3);
    QCOMPARE(fourth.counters.cor, 2);
    QCOMPARE(fourth.counters.cxexp, 9);
    QCOMPARE(fourth.counters.cxcor, 7);
    QCOMPARE(fourth.counters.cxinc, 2);
    QCOMPARE(fourth.counters.cxmarks, 14);
    QCOMPARE(fourth.lastDrillAction, int(cdaUserQuit));
    // Entry 9 has 5 attempted questions in this attempt but lies outside the five entries, so it
    // must not lift the mark above 4.
    QCOMPARE(course->highwater, 4);

    const auto earlier = makeState(7, TCourseType::ctCourse);
    QVERIFY2(earlier->loadUserRestart(2, TCourseRunnerState::ldFull), qPrintable(earlier->taskResult.fullMessage()));
    QCOMPARE(earlier->entries.at(0)->startTime.date(), QDate(2026, 3, 1));
    QCOMPARE(earlier->entries.at(0)->counters.cxmarks, 6);
    // The rows for entry 2 of attempt 2 store no times, so the result time has to stay null.
    QVERIFY(earlier->entries.at(1)->resultTime.isNull());
}

// The attempt row's result, stored-marks flag and, for a browser course, its allowances.
void TstCourseRunnerStateRestart::attemptFlagsAndAllowances_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<bool>("browser");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("storedMarks");
    QTest::addColumn<QList<float>>("allowances");
    QTest::addColumn<int>("maxAttempts");

    // Attempt 2 does store allowances, 1.5 and 2, and an override of 4. The defaults of 1.0
    // therefore show that the columns are ignored for a course that is not a browser course.
    QTest::newRow("desktop course reads no allowances")
        << 2 << false << 1 << true << QList<float>{1.0f, 1.0f, 1.0f} << -1;
    // Here the same row is used: ALLOWANCE_PLAYS is NULL and becomes 0, not the default of 1.
    QTest::newRow("browser course, a NULL allowance reads as 0")
        << 2 << true << 1 << true << QList<float>{1.5f, 0.0f, 2.0f} << 4;
    // A NULL in ALLOWANCE_CHECKS switches off the whole group. Attempt 3 stores 3, 3 and an
    // override of 0, and none of these may reach the state.
    QTest::newRow("browser course without ALLOWANCE_CHECKS keeps the defaults")
        << 3 << true << 0 << false << QList<float>{1.0f, 1.0f, 1.0f} << -1;
    // Ann has a course-user row but no attempt 5. In this load mode that is no error, unlike the
    // request for attempt 2 by Bob, who has no course-user row.
    QTest::newRow("missing attempt row leaves not attempted")
        << 5 << true << int(carNotAttempted) << false << QList<float>{1.0f, 1.0f, 1.0f} << -1;
}

void TstCourseRunnerStateRestart::attemptFlagsAndAllowances()
{
    QFETCH(int, requested);
    QFETCH(bool, browser);
    QFETCH(int, result);
    QFETCH(bool, storedMarks);
    QFETCH(QList<float>, allowances);
    QFETCH(int, maxAttempts);

    const auto state = makeState(7, TCourseType::ctCourse);
    if (browser)
        state->course->TARGET_PLATFORM = TCourseTypeEnumNS::TCoursePlatform::Browser;
    QVERIFY2(state->loadUserRestart(requested, TCourseRunnerState::ldAttemptOnly),
             qPrintable(state->taskResult.fullMessage()));
    QCOMPARE(int(state->attemptResult), result);
    QCOMPARE(state->useStoredMarks, storedMarks);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces, which the preprocessor does not treat as grouping.
    QCOMPARE((QList<float>{state->allowanceChecks, state->allowancePlays, state->allowanceTimeLimits}), allowances);
    // -1 stands for no override. It must differ from 0, because attempt 3 stores a 0 that is
    // expected to be ignored.
    QCOMPARE(state->maxAttemptsOverride.value_or(-1), maxAttempts);
    // Only the attempt is read.
    QCOMPARE(state->entries.at(3)->entryAttemptNum, 0);
}

// The question rows of the current entry attempt with their pass-0 marks; bytes that are not
// binary JSON give default objects and the generic assessor.
void TstCourseRunnerStateRestart::questionRecords()
{
    const auto state = makeState(7, TCourseType::ctCourse);
    QVERIFY2(state->loadUserRestart(0, TCourseRunnerState::ldFull), qPrintable(state->taskResult.fullMessage()));
    QVERIFY(state->questionsRestored);
    const QList<TCourseRunnerQuestionPtr> &questions = state->entries.at(3)->questions;
    // The list runs up to the highest stored position, 3. Positions without a usable row are
    // filled with default records, so the index is always the question position minus 1.
    QCOMPARE(questions.size(), 3);

    // The row of entry attempt 1 is skipped; the teacher-only row is not returned.
    const TCourseRunnerQuestion &first = *questions.at(0);
    // Entry attempt 1 stored question 77 with 9 plays at this position. Zeros show that nothing of
    // it leaked into entry attempt 2.
    QCOMPARE(first.questionNum, 0);
    QCOMPARE(first.playsUsed, 0);
    const TCourseRunnerQuestion &second = *questions.at(1);
    // The filler still carries its own position, while 78 from the row and 8 marks from grading
    // pass 1 stay out because the question has no marks for pass 0.
    QCOMPARE(second.drillQuestionNum, 2);
    QCOMPARE(second.questionNum, 0);
    QCOMPARE(second.complexMarks, 0);

    const TCourseRunnerQuestion &third = *questions.at(2);
    QCOMPARE(third.drillQuestionNum, 3);
    QCOMPARE(third.questionNum, 79);
    QCOMPARE(int(third.state), 2);
    QCOMPARE(third.startTime.time(), QTime(10, 5));
    QCOMPARE(third.timeSpentMs, 1200);
    // Question 3 has marks for two passes. 4, 3, 1 and 6 belong to pass 0; the 2 marks of pass 1
    // must not replace them.
    QCOMPARE((QList<int>{third.complexExpected, third.complexCorrect, third.complexIncorrect, third.complexMarks}),
             (QList<int>{4, 3, 1, 6}));
    QCOMPARE((QList<int>{third.playsUsed, third.plays2Used, third.recordsUsed}), (QList<int>{2, 1, 1}));
    // The row stores AUTO_GRADED as 0, which means the question still has to be graded.
    QVERIFY(third.needsGrading);
    QVERIFY(third.question);
    QVERIFY(third.answer);
    // The stored answer bytes cannot supply these counts, so they must be copied from PLAYS_USED,
    // PLAYS2_USED and RECORDS_USED of the row.
    QCOMPARE(third.answer->usedPlays, 2);
    QCOMPARE(third.answer->usedPlays2, 1);
    QCOMPARE(third.answer->usedRecords, 1);
    QVERIFY(qobject_cast<TGenericDrillAssessor *>(third.assessor.get()));
    // The default assessor also has to be told its place in the task, since it has no stored data
    // to take it from.
    QCOMPARE(third.assessor->drillQuestionNum(), 3);
    QCOMPARE(third.assessor->taskEntryNum(), 4);
}

void TstCourseRunnerStateRestart::questionsWithoutObjects()
{
    const auto state = makeState(7, TCourseType::ctCourse);
    QVERIFY2(state->loadUserRestart(0, TCourseRunnerState::ldNoObjects), qPrintable(state->taskResult.fullMessage()));
    // This mode still reads numbers and marks but leaves question, assessor and answer null, so
    // the questions do not count as restored.
    QVERIFY(!state->questionsRestored);
    const TCourseRunnerQuestion &third = *state->entries.at(3)->questions.at(2);
    QCOMPARE(third.questionNum, 79);
    QCOMPARE(third.complexMarks, 6);
    QVERIFY(!third.question);
    QVERIFY(!third.assessor);
    QVERIFY(!third.answer);
}

void TstCourseRunnerStateRestart::previewReadsNothing()
{
    const auto state = makeState(7, TCourseType::ctCourse);
    state->previewMode = true;
    // 6 and 2 match nothing stored for Ann, whose latest attempt is 3 at entry 4. A load that
    // touched the database would overwrite them.
    state->attemptNum = 6;
    state->curEntryNum = 2;
    QVERIFY(state->loadUserRestart(0, TCourseRunnerState::ldFull));
    QCOMPARE(state->attemptNum, 6);
    QCOMPARE(state->curEntryNum, 2);
    QCOMPARE(state->courseUserNum, 0);
}

// A stored assessor of a topic that no topic manager knows stops the restart; a library
// question's assessor is the generic one whatever topic its JSON names.
void TstCourseRunnerStateRestart::unknownAssessorTopic_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<TErrorTypeNS::TErrorType>("errorType");

    // Question number 0 marks a question that does not come from the library, so its topic has to
    // be known. The two topic numbers differ in the error type expected.
    QTest::newRow("built-in topic") << 5 << 0 << false << TErrorTypeNS::etInvalidContent;
    QTest::newRow("user topic") << 1000005 << 0 << false << TErrorTypeNS::etInvalidUserContent;
    QTest::newRow("library question") << 5 << 12 << true << TErrorTypeNS::etNoError;
}

void TstCourseRunnerStateRestart::unknownAssessorTopic()
{
    QFETCH(int, topicNum);
    QFETCH(int, questionNum);
    QFETCH(bool, ok);
    QFETCH(TErrorTypeNS::TErrorType, errorType);

    TTaskResult result;
    // This runs once per table row and inserts key 20 each time, so the test counts on open giving
    // a database without the previous row's data.
    const QSqlDatabase database = mDatabases.open(
        {"insert into G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, LAST_ATTEMPT_NUM, LAST_ENTRY_NUM, "
         "LAST_ENTRY_ATTEMPT_NUM) values (20, 11, 40, 1, 1, 1)",
         "insert into G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM) values (20, 1)",
         "insert into G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM) "
         "values (20, 1, 1, 1)"});
    QVERIFY(database.isValid());
    {
        // The inner scope ends the query object before the load uses the same connection.
        TSqlQuery insert(database);
        QVERIFY(insert.prepare(result, QStringLiteral("insert into G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, "
                                                      "COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
                                                      "DRILL_QUESTION_NUM, QUESTION_NUM, ASSESSOR) "
                                                      "values (20, 1, 1, 1, 1, :QUESTION_NUM, :ASSESSOR)")));
        insert.bindInt(QStringLiteral(":QUESTION_NUM"), questionNum);
        insert.bindValue(QStringLiteral(":ASSESSOR"),
                         documentToBinaryJson(QJsonDocument(QJsonObject{{QStringLiteral("topicNum"), topicNum}})));
        QVERIFY2(insert.exec(result), qPrintable(result.fullMessage()));
    }

    const auto state = makeState(11, TCourseType::ctCourse);
    // makeState has set the shared connection, which holds no rows for user 11, so it has to be
    // replaced before loading.
    state->database = database;
    QCOMPARE(state->loadUserRestart(0, TCourseRunnerState::ldFull), ok);
    QCOMPARE(state->taskResult.errorType(), errorType);
    if (!ok) {
        QCOMPARE(state->taskResult.message(), QStringLiteral("Topic not available"));
        QVERIFY(!state->questionsRestored);
    } else {
        QVERIFY(qobject_cast<TGenericDrillAssessor *>(state->entries.at(0)->questions.at(0)->assessor.get()));
    }
}

// Binary JSON that reads but holds a member of the wrong kind stops the restart at its row:
// the rows before it stay restored, the rows after it are not read.
void TstCourseRunnerStateRestart::undecodableStoredObject_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");

    // Each row damages one of the three stored objects and expects the message that belongs to
    // that column.
    QTest::newRow("question") << QStringLiteral("QUESTION") << QByteArray(R"({"tempo":"quick"})")
                              << QStringLiteral("Could not load question data");
    QTest::newRow("assessor") << QStringLiteral("ASSESSOR") << QByteArray(R"({"allowedRetries":"twice"})")
                              << QStringLiteral("Could not load assessor data");
    QTest::newRow("answer") << QStringLiteral("ANSWER") << QByteArray(R"({"choice":"the first"})")
                            << QStringLiteral("Could not load answer data");
}

void TstCourseRunnerStateRestart::undecodableStoredObject()
{
    QFETCH(QString, column);
    QFETCH(QByteArray, json);
    QFETCH(QString, message);

    const QSqlDatabase database = mDatabases.open(
        {"insert into G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, LAST_ATTEMPT_NUM, LAST_ENTRY_NUM, "
         "LAST_ENTRY_ATTEMPT_NUM) values (30, 12, 40, 1, 1, 1)",
         "insert into G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM) values (30, 1)",
         "insert into G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM) "
         "values (30, 1, 1, 1)"});
    QVERIFY(database.isValid());
    QJsonParseError parsed;
    const QJsonDocument damaged = QJsonDocument::fromJson(json, &parsed);
    // The text must be valid JSON; otherwise the test would exercise unreadable bytes, which
    // questionRecords shows to be tolerated, and not a member of the wrong kind.
    QCOMPARE(parsed.error, QJsonParseError::NoError);
    const QString instructions = QStringLiteral("Name the interval");
    TCourseRunnerQuestion soundRecord;
    soundRecord.question = QSharedPointer<TDrill::Question>::create();
    // This text is compared after the load to prove that the first question was really decoded and
    // is not a default object.
    soundRecord.question->instructions = instructions;
    // Positions 1 and 3 hold a sound question, position 2 the damaged object.
    const QList<std::pair<int, QByteArray>> stored{{1, soundRecord.encodedQuestion()},
                                                   {2, documentToBinaryJson(damaged)},
                                                   {3, soundRecord.encodedQuestion()}};
    TTaskResult result;
    for (const auto &[position, bytes] : stored) {
        // The damaged bytes go into the column under test, while the sound rows around them use
        // QUESTION.
        const QString storedColumn = position == 2 ? column : QStringLiteral("QUESTION");
        TSqlQuery insert(database);
        // A column name cannot be bound as a parameter, so it is put into the SQL text with arg;
        // it comes from the table above. The position and the bytes are bound.
        QVERIFY(insert.prepare(result, QStringLiteral("insert into G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, "
                                                      "COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
                                                      "DRILL_QUESTION_NUM, %1) values (30, 1, 1, 1, :POSITION, :BYTES)")
                                           .arg(storedColumn)));
        insert.bindInt(QStringLiteral(":POSITION"), position);
        insert.bindValue(QStringLiteral(":BYTES"), bytes);
        QVERIFY2(insert.exec(result), qPrintable(result.fullMessage()));
    }

    const auto state = makeState(12, TCourseType::ctCourse);
    state->database = database;
    QVERIFY(!state->loadUserRestart(0, TCourseRunnerState::ldFull));
    QCOMPARE(state->taskResult.message(), message);
    QCOMPARE(state->taskResult.errorType(), TErrorTypeNS::etDatabaseError);
    QVERIFY(state->taskResult.detail().isEmpty());
    QVERIFY(!state->questionsRestored);
    const QList<TCourseRunnerQuestionPtr> &questions = state->entries.at(0)->questions;
    // Two records are left: the sound one and the one whose object failed. A size of 3 would mean
    // that reading went on after the error.
    QCOMPARE(questions.size(), 2);
    QVERIFY(questions.at(0)->question);
    QCOMPARE(questions.at(0)->question->instructions, instructions);
}

// Supplies main with a QCoreApplication, so no display is needed. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstCourseRunnerStateRestart)
#include "tst_course_runner_state_restart.moc"
