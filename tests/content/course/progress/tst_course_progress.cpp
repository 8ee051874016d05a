/*
 * Feeds known rows to the four TCourseList readers and checks the courses they fill. A test gets
 * its statement either from buildParams, which runs against the fixture rows, or by putting
 * literal rows straight into params.sql, which can hold numbers and gaps the fixture does not
 * have. The reader then walks the rows and attaches them to the courses already in the list, as
 * userEntryInfos for the two info readers and as userAttempts for the two result readers. Slots
 * run in declared order and share mDb and the report definitions that initTestCase loads;
 * withoutStoredDefinitions replaces those definitions with an empty set, and the slots after it
 * supply their own SQL.
 */
#include "content/course/records/course_list.h"
#include "content/reports/report_enums.h"
#include "content/reports/report_params.h"
#include "content/reports/report_type_list.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

using TCourseTypeEnumNS::TCourseType;

namespace {

// Must stay equal to the USER_NUM in fixtureRows. The expected warning text in
// missingResultEntries also spells this number out as "user: 5".
constexpr int Student = 5;

// Course 1000: entry 1 a level drill (10 questions at 2 marks), 2 a test entry running
// test 2000, 3 a page. Test 2000: three drill entries. Test 3000 allows question review.
// The student has two attempts at course 1000 (course user 1) and one at test 2000 on its
// own (course user 2) whose first entry stored its questions.
const QStringList fixtureRows{
    QStringLiteral("DELETE FROM G_COURSE"),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (10, 'Ten')"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, CLASS_NUM) VALUES (5, 'five', 10)"),
    QStringLiteral("INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME) VALUES (9001, 'Intervals here')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, TOPIC_NUM, LEVEL_NAME) VALUES (70, 9001, 'Level seventy')"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME) VALUES (1000, 0, 2, 'Course')"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME) VALUES (2000, 1, 2, 'Test')"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, ALLOW_QUESTION_REVIEW) "
                   "VALUES (3000, 1, 2, 'Reviewable', 1)"),
    QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (1000, 10)"),
    QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (2000, 10)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) VALUES "
                   "(1000, 1, 0, 'Drill one')"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, TEST_NUM) VALUES "
                   "(1000, 2, 2, 'The test', 2000)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) VALUES "
                   "(1000, 3, 3, 'Page')"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, LEVEL_DEF_NUM, QUESTIONS, "
                   "MARKS_PER_QUESTION) VALUES (1000, 1, 70, 10, 2)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, ENTRY_TITLE_IS_AUTO, "
                   "TIME_LIMIT_SECS) VALUES (2000, 1, 0, 'T1', 0, 90)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) VALUES (2000, 2, 0, 'T2')"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) VALUES (2000, 3, 0, 'T3')"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, LEVEL_DEF_NUM, QUESTIONS, "
                   "MARKS_PER_QUESTION, PLAYS, PLAYS_2) VALUES (2000, 1, 70, 10, 2, 4, 6)"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) VALUES (1, 5, 1000)"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM) VALUES (2, 5, 2000)"),
    QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, "
                   "ALLOWANCE_CHECKS, MAX_ATTEMPTS_OVERRIDE) VALUES (1, 1, 1, 2.5, 0)"),
    QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, "
                   "ALLOWANCE_PLAYS) VALUES (1, 2, 0, NULL)"),
    QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT) VALUES (2, 1, 1)"),
    QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
                   "GRADING_STATUS) VALUES (2, 1, 0, 1)"),
    QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
                   "DRILL_ATTEMPTED, DRILL_CORRECT, RESULT_DATE, TIME_SPENT_MSECS) VALUES "
                   "(1, 1, 1, 1, 10, 8, '2025-01-01 10:00:00', 61000)"),
    QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
                   "DRILL_ATTEMPTED, DRILL_CORRECT, COMPLEX_CORRECT, RESULT_DATE) VALUES "
                   "(1, 1, 2, 1, 6, 5, 4, '2025-01-03 10:00:00')"),
    QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
                   "DRILL_ATTEMPTED, DRILL_CORRECT, RESULT_DATE) VALUES (2, 1, 1, 1, 10, 7, '2025-02-01 08:30:00')"),
    // The test's one stored question, answered and waiting for the teacher.
    QStringLiteral("INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                   "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, QUESTION_ACTION) VALUES (2, 1, 1, 1, 1, 2)"),
    QStringLiteral("INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                   "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM) VALUES (2, 1, 1, 1, 1, 0)"),
};

// Sets just the number, the type and the review flag. That is enough for the readers, which find
// the course for a row by its number and then fill in the user data.
TCoursePtr course(int num, TCourseType type, bool reviewable = false)
{
    auto result = TCoursePtr::create();
    result->COURSE_NUM = num;
    result->COURSE_TYPE = type;
    result->ALLOW_QUESTION_REVIEW = reviewable;
    return result;
}

// A statement of literal rows: each row a list of "value AS COLUMN" terms.
QString literalRows(const QList<QStringList> &rows)
{
    QStringList selects;
    // RDB$DATABASE is the Firebird system table with exactly one row, so each select gives one
    // literal row.
    for (const QStringList &row : rows)
        selects.append(QStringLiteral("SELECT ") + row.join(QStringLiteral(", ")) + QStringLiteral(" FROM RDB$DATABASE"));
    // UNION ALL keeps rows that are equal, where a plain UNION would merge them. The column names
    // come from the first select, so the rows passed in must list the same columns in the same
    // order. Two rows of "1 AS A" become "SELECT 1 AS A FROM RDB$DATABASE UNION ALL SELECT 1 AS A
    // FROM RDB$DATABASE".
    return selects.join(QStringLiteral(" UNION ALL "));
}

// Names the reader under test, so that one data table can drive several of them. The first two
// values fill userEntryInfos, the last two fill userAttempts.
enum Reader { CourseInfo, TestInfo, CourseResults, TestResults };

// The info readers take no handler, so one passed with CourseInfo or TestInfo is dropped without
// notice.
bool runReader(Reader reader, TTaskResult &result, TCourseList &list, const QSqlDatabase &db, TReportParams &params,
               TCourseList::IMissingCourseHandler *handler = nullptr)
{
    switch (reader) {
    case CourseInfo: return list.readUserCourseInfo(result, db, &params);
    case TestInfo: return list.readUserTestInfo(result, db, &params);
    case CourseResults: return list.readUserCourseResults(result, db, &params, handler);
    case TestResults: return list.readUserTestResults(result, db, &params, handler);
    }
    // Reached only by a value outside the enumeration, which then counts as a failed read.
    return false;
}

// A result row of attempt a and entry e of course (or test) num.
QStringList resultRow(Reader reader, int num, int attempt, int entry)
{
    // The two result readers expect different column names: COURSE_ATTEMPT_NUM and
    // COURSE_ENTRY_NUM for a course, ATTEMPT_NUM and ENTRY_NUM for a test. The course user is
    // fixed at 1 or 2, which missingResultEntries repeats in its expected warning, and CORRECT is
    // 7 so that numbersOutOfRange can recognise a row that was really read.
    if (reader == CourseResults)
        return {QStringLiteral("%1 AS COURSE_NUM").arg(num), QStringLiteral("1 AS COURSE_USER_NUM"),
                QStringLiteral("%1 AS COURSE_ATTEMPT_NUM").arg(attempt),
                QStringLiteral("%1 AS COURSE_ENTRY_NUM").arg(entry), QStringLiteral("1 AS ATTEMPT_RESULT"),
                QStringLiteral("7 AS CORRECT")};
    return {QStringLiteral("%1 AS TEST_NUM").arg(num), QStringLiteral("2 AS COURSE_USER_NUM"),
            QStringLiteral("%1 AS ATTEMPT_NUM").arg(attempt), QStringLiteral("%1 AS ENTRY_NUM").arg(entry),
            QStringLiteral("1 AS ATTEMPT_RESULT"), QStringLiteral("7 AS CORRECT")};
}

// Stands in for the code that supplies a course the list lacks. It can refuse, add the course, or
// report success without adding it, and it records what it was asked for. It keeps a reference to
// the list, so the list must outlive it.
class TTestHandler : public TCourseList::IMissingCourseHandler
{
public:
    TTestHandler(TCourseList &list, bool fail) : mList(list), mFail(fail) {}

    bool loadMissingCourse(TTaskResult &result, int courseNum, TCourseType type) override
    {
        // Recorded before the failure branch, so a refused request still shows up in requests. A
        // course 4000 asked for as a course reads "4000/0", as a test "4000/1".
        requests.append(QStringLiteral("%1/%2").arg(courseNum).arg(int(type)));
        if (mFail) {
            result.setError(QStringLiteral("Cannot load %1").arg(courseNum), TErrorTypeNS::etGeneralError);
            return false;
        }
        // Course 4000 is really added. Any other number, such as 5000, is answered with true and
        // stays absent, which makes the reader cope with a handler that succeeds but delivers
        // nothing.
        if (courseNum == 4000)
            mList.append(course(courseNum, type));
        return true;
    }

    QStringList requests;

private:
    TCourseList &mList;
    bool mFail;
};

} // namespace

// Lets test data columns and QFETCH carry a Reader. The macro belongs at global scope, hence its
// place after the unnamed namespace.
Q_DECLARE_METATYPE(Reader)

class TstCourseProgress : public QObject
{
    Q_OBJECT

private:
    // Declared before the two connections, so it is destroyed after them: members go in reverse
    // order.
    TPackagedTestDatabase mCopies{QStringLiteral("course_progress")};
    QSqlDatabase mDb;
    // Opened by the first data row of withoutStoredDefinitions and reused by the later ones.
    QSqlDatabase mBareDb;

    // Report parameters of the type for the student, with the statement built.
    static bool buildParams(TReportParams &params, int type)
    {
        // The reset comes first because it would otherwise wipe the values set below.
        params.resetDefaults();
        params.type = type;
        params.userNum = Student;
        params.appNum = 2;
        // The "last" switches are turned off and the "all" switches on for courses and tests
        // alike, so the same helper serves all four report types. With them the statement covers
        // both attempts at course 1000, which courseResults counts.
        params.courseAttemptLast = false;
        params.courseAttemptAll = true;
        params.testAttemptLast = false;
        params.testAttemptAll = true;
        TTaskResult result;
        return params.buildStatement(result);
    }

private Q_SLOTS:
    void initTestCase();
    void courseInfo();
    void testInfo();
    void courseResults_data();
    void courseResults();
    void testResults_data();
    void testResults();
    void withoutStoredDefinitions_data();
    void withoutStoredDefinitions();
    void attemptCompletedFallback();
    void numbersOutOfRange_data();
    void numbersOutOfRange();
    void missingResultEntries_data();
    void missingResultEntries();
    void missingCourses_data();
    void missingCourses();
    void failures_data();
    void failures();
};

void TstCourseProgress::initTestCase()
{
    mDb = mCopies.open(fixtureRows);
    QVERIFY(mDb.isOpen());
    TTaskResult result;
    // The definitions are loaded into state that outlives this call: later code looks them up
    // through reportTypes without naming a database.
    QVERIFY2(TReportData::readDB(result, mDb), qPrintable(result.fullMessage()));
}

void TstCourseProgress::courseInfo()
{
    TReportParams params(nullptr, QStringLiteral("US"), 800);
    QVERIFY(buildParams(params, Reports::ListCourseEntries));
    // The list starts with the course in it, because the reader fills courses that are present. A
    // row for an unknown course is a case of its own, tested in missingCourses.
    TCourseList list{course(1000, TCourseType::ctCourse)};
    TTaskResult result;
    QVERIFY2(list.readUserCourseInfo(result, mDb, &params), qPrintable(result.fullMessage()));
    const QList<TCourse::UserEntryInfo> &infos = list.first()->userEntryInfos;
    // Entries are stored by position, so entry n of the course is found at index n - 1.
    QCOMPARE(infos.size(), 3);
    QCOMPARE(infos[0].entryNum, 1);
    QCOMPARE(infos[0].entryTitle, QStringLiteral("Drill one"));
    QCOMPARE(infos[0].questions, 10);
    QCOMPARE(infos[0].levelName, QStringLiteral("Level seventy"));
    QCOMPARE(infos[1].entryType, 2);
    QCOMPARE(infos[1].testNum, 2000);
    QCOMPARE(infos[1].testName, QStringLiteral("Test"));
    // Not stored with entry 2 itself: 3 is the number of G_COURSE_ENTRY rows that test 2000 has.
    QCOMPARE(infos[1].testNumEntries, 3);
    QCOMPARE(infos[2].entryNum, 3);
    // Only the presence of a description is checked, since its wording is not laid down by the
    // fixture.
    QVERIFY(!infos[2].entryTypeDesc.isEmpty());
}

void TstCourseProgress::testInfo()
{
    TReportParams params(nullptr, QStringLiteral("US"), 800);
    QVERIFY(buildParams(params, Reports::ListTestEntries));
    TCourseList list{course(2000, TCourseType::ctTest)};
    TTaskResult result;
    QVERIFY2(list.readUserTestInfo(result, mDb, &params), qPrintable(result.fullMessage()));
    const QList<TCourse::UserEntryInfo> &infos = list.first()->userEntryInfos;
    QCOMPARE(infos.size(), 3);
    // 10 questions at 2 marks each give 20.
    QCOMPARE(infos[0].totalMarks, 20);
    QCOMPARE(infos[0].plays, 4);
    QCOMPARE(infos[0].plays2, 6);
    QCOMPARE(infos[0].entryTimeLimitSeconds, 90);
    QCOMPARE(infos[0].entryTitleIsAuto, false);
    QCOMPARE(infos[0].topicName, QStringLiteral("Intervals here"));
    // The fixture row of T2 does not mention ENTRY_TITLE_IS_AUTO and reads back as true, while T1
    // stores 0 and reads back as false.
    QCOMPARE(infos[1].entryTitleIsAuto, true);
    QCOMPARE(infos[2].entryTitle, QStringLiteral("T3"));

    // Without ENTRY_TYPE_DESC the type's own name stands in.
    params.sql = literalRows({{"2000 AS TEST_NUM", "1 AS ENTRY_NUM", "4 AS ENTRY_TYPE"}});
    // A fresh list, so that the entries read above cannot answer for this row.
    TCourseList plain{course(2000, TCourseType::ctTest)};
    QVERIFY2(plain.readUserTestInfo(result, mDb, &params), qPrintable(result.fullMessage()));
    QCOMPARE(plain.first()->userEntryInfos.first().entryTypeDesc, QStringLiteral("Library"));
}

// The result readers read the same from every column of the statement as from the columns
// they name for it.
void TstCourseProgress::courseResults_data()
{
    QTest::addColumn<QString>("columns");
    QTest::newRow("every column") << QStringLiteral("*");
    QTest::newRow("the reader's columns") << TCourseList::userCourseResultColumns();
}

void TstCourseProgress::courseResults()
{
    QFETCH(QString, columns);
    TReportParams params(nullptr, QStringLiteral("US"), 800);
    params.selectList = columns;
    QVERIFY(buildParams(params, Reports::CourseDetailed));
    TCourseList list{course(1000, TCourseType::ctCourse)};
    TTaskResult result;
    QVERIFY2(list.readUserCourseResults(result, mDb, &params, nullptr), qPrintable(result.fullMessage()));
    const QList<TCourse::UserAttempt> &attempts = list.first()->userAttempts;
    // One element per attempt, with attempt n at index n - 1.
    QCOMPARE(attempts.size(), 2);
    const TCourse::UserAttempt &first = attempts[0];
    QCOMPARE(first.courseUserNum, 1);
    QCOMPARE(first.attemptNum, 1);
    QCOMPARE(first.attemptResult, int(TCourseEnumsNS::carComplete));
    // The attempt's date is the latest of its entry results: entry 1 was stored on 1 January,
    // entry 2 on 3 January, so 3 January is expected.
    QCOMPARE(first.statsDate, QDateTime(QDate(2025, 1, 3), QTime(10, 0)));
    QCOMPARE(first.allowanceChecks, 2.5f);
    QCOMPARE(first.allowancePlays, 1.0f);
    // A stored override of 0 is a value in its own right and must stay distinct from no override
    // at all, which the second attempt reads as std::nullopt.
    QCOMPARE(first.maxAttemptsOverride, std::optional<int>(0));
    // Lessons and pages are left out by the statement.
    QCOMPARE(first.entryResults.size(), 2);
    // 8 of the 10 questions were right. For a drill entry the course reader leaves correctMarks at
    // 0, although the entry is set to 2 marks a question.
    QCOMPARE(first.entryResults[0].correct, 8);
    QCOMPARE(first.entryResults[0].correctMarks, 0);
    // Stored in milliseconds and read in seconds: 61000 becomes 61.
    QCOMPARE(first.entryResults[0].timeSpentSeconds, 61);
    QVERIFY(first.entryResults[0].entryCompleted);
    // A test entry's marks are its counts.
    QCOMPARE(first.entryResults[1].correctMarks, 5);
    QCOMPARE(first.entryResults[1].complexMarks, 4);

    const TCourse::UserAttempt &second = attempts[1];
    QCOMPARE(second.attemptResult, int(TCourseEnumsNS::carIncomplete));
    QCOMPARE(second.maxAttemptsOverride, std::nullopt);
    // This attempt stores NULL for the allowance on plays. It reads as 1.0, the same as the first
    // attempt, whose insert leaves the column out, so a null must not turn into 0.
    QCOMPARE(second.allowancePlays, 1.0f);
    // Attempt 2 has no result rows at all. It still gets its entries from the statement, but they
    // are not completed and there is no date to take over.
    QVERIFY(!second.statsDate.isValid());
    QVERIFY(!second.entryResults[0].entryCompleted);
}

void TstCourseProgress::testResults_data()
{
    QTest::addColumn<QString>("columns");
    QTest::newRow("every column") << QStringLiteral("*");
    QTest::newRow("the reader's columns") << TCourseList::userTestResultColumns();
}

void TstCourseProgress::testResults()
{
    QFETCH(QString, columns);
    TReportParams params(nullptr, QStringLiteral("US"), 800);
    params.selectList = columns;
    QVERIFY(buildParams(params, Reports::TestDetailed));
    TCourseList list{course(2000, TCourseType::ctTest)};
    TTaskResult result;
    QVERIFY2(list.readUserTestResults(result, mDb, &params, nullptr), qPrintable(result.fullMessage()));
    const QList<TCourse::UserAttempt> &attempts = list.first()->userAttempts;
    QCOMPARE(attempts.size(), 1);
    const TCourse::UserAttempt &attempt = attempts.first();
    QCOMPARE(attempt.courseUserNum, 2);
    QCOMPARE(attempt.attemptNum, 1);
    QVERIFY(attempt.db133Attempt);
    QCOMPARE(attempt.allowanceTimeLimits, 1.0f);
    QCOMPARE(attempt.statsDate, QDateTime(QDate(2025, 2, 1), QTime(8, 30)));
    // Test 2000 has three entries and the student has a result for just the first. The other two
    // must still be present, not completed and with an empty date text.
    QCOMPARE(attempt.entryResults.size(), 3);
    const TCourse::UserEntryResult &entry = attempt.entryResults.first();
    QCOMPARE(entry.correct, 7);
    // 7 right answers at 2 marks give 14, out of the 10 times 2 = 20 checked on the next line.
    QCOMPARE(entry.correctMarks, 14);
    QCOMPARE(entry.marks, 20);
    // The status comes from the stored question of entry 1, which is still waiting for the
    // teacher.
    QCOMPARE(entry.gradingStatusMax, int(TCourseEnumsNS::cgsPending));
    QVERIFY(!entry.statsDateText.isEmpty());
    QVERIFY(!attempt.entryResults[1].entryCompleted);
    QVERIFY(attempt.entryResults[1].statsDateText.isEmpty());
    // The attempt derives its status from its entries: one completed entry that is pending makes
    // the whole attempt pending, and the two entries without a result do not change that.
    QCOMPARE(attempt.gradingStatus(), TCourseEnumsNS::cgsPending);
}

void TstCourseProgress::withoutStoredDefinitions_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("records"); // entries or attempts read

    // The last column follows from fixtureRows: three entries in course 1000, three in test 2000,
    // two attempts at the course and one at the test.
    QTest::newRow("course info") << CourseInfo << int(Reports::ListCourseEntries) << 3;
    QTest::newRow("test info") << TestInfo << int(Reports::ListTestEntries) << 3;
    QTest::newRow("course results") << CourseResults << int(Reports::CourseDetailed) << 2;
    QTest::newRow("test results") << TestResults << int(Reports::TestDetailed) << 1;
}

void TstCourseProgress::withoutStoredDefinitions()
{
    QFETCH(Reader, reader);
    QFETCH(int, type);
    QFETCH(int, records);

    // A school database that holds no report definition at all.
    if (!mBareDb.isOpen())
        mBareDb = mCopies.open(fixtureRows + QStringList{QStringLiteral("DELETE FROM G_REPORT_XML")});
    // The slot runs once per data row, so the database is opened the first time round and kept for
    // the others.
    QVERIFY(mBareDb.isOpen());
    TTaskResult result;
    // Replaces the definitions loaded by initTestCase for the rest of the run. The slots after
    // this one put their SQL into params directly and so do not depend on them.
    QVERIFY2(TReportData::readDB(result, mBareDb), qPrintable(result.fullMessage()));
    // Proves that the definition is really gone, so that a successful buildParams below cannot
    // have leaned on it.
    QVERIFY(!reportTypes.findType(type));

    TReportParams params(nullptr, QStringLiteral("US"), 800);
    QVERIFY(buildParams(params, type));
    const bool ofCourse = reader == CourseInfo || reader == CourseResults;
    TCourseList list{ofCourse ? course(1000, TCourseType::ctCourse) : course(2000, TCourseType::ctTest)};
    QVERIFY2(runReader(reader, result, list, mBareDb, params), qPrintable(result.fullMessage()));
    const TCoursePtr filled = list.first();
    // The info readers are judged by the entries they read, the result readers by the attempts.
    QCOMPARE(reader == CourseInfo || reader == TestInfo ? filled->userEntryInfos.size() : filled->userAttempts.size(),
             records);

    // Printing the same report still needs its stored definition.
    params.resetDefaults();
    params.type = type;
    // Clears what earlier calls may have left, so the message compared below can only come from
    // buildQuery.
    result.clear();
    QVERIFY(!params.buildQuery(result));
    QCOMPARE(result.message(), QStringLiteral("Unknown report type %1").arg(type));
}

void TstCourseProgress::attemptCompletedFallback()
{
    // These rows have no ATTEMPT_RESULT column, so the reader has to derive the result from
    // ATTEMPT_COMPLETED: 1 becomes carComplete and 0 becomes carIncomplete.
    TReportParams params(nullptr, QStringLiteral("US"), 800);
    params.sql = literalRows({{"1000 AS COURSE_NUM", "1 AS COURSE_ATTEMPT_NUM", "1 AS COURSE_ENTRY_NUM",
                               "1 AS ATTEMPT_COMPLETED"},
                              {"1000 AS COURSE_NUM", "2 AS COURSE_ATTEMPT_NUM", "1 AS COURSE_ENTRY_NUM",
                               "0 AS ATTEMPT_COMPLETED"}});
    TCourseList list{course(1000, TCourseType::ctCourse)};
    // An attempt left over from a previous read. It must neither add to the count nor keep its
    // result: two attempts are expected, not three, and the first must read carComplete instead of
    // carSubmittedComplete.
    TCourse::UserAttempt earlier;
    earlier.attemptResult = TCourseEnumsNS::carSubmittedComplete;
    list.first()->userAttempts.append(earlier);
    TTaskResult result;
    QVERIFY2(list.readUserCourseResults(result, mDb, &params, nullptr), qPrintable(result.fullMessage()));
    const QList<TCourse::UserAttempt> &attempts = list.first()->userAttempts;
    QCOMPARE(attempts.size(), 2);
    QCOMPARE(attempts[0].attemptResult, int(TCourseEnumsNS::carComplete));
    QCOMPARE(attempts[1].attemptResult, int(TCourseEnumsNS::carIncomplete));
    // No allowance columns: the values stay as they were.
    QCOMPARE(attempts[1].allowanceChecks, 1.0f);
}

void TstCourseProgress::numbersOutOfRange_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QList<int>>("attempts");
    QTest::addColumn<QList<int>>("entries");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<int>("attemptCount");
    QTest::addColumn<int>("entryCount");

    // Numbers below 1 and numbers above the accepted range. Because a number decides the position
    // in a list that is padded up to it, accepting 2147483647 would ask for a list of that length.
    const QList<int> bad{-2, 0, 10001, 2147483647};
    const QList<int> good{1, 3};
    // Six rows, of which the four bad ones are skipped. Entries 1 and 3 remain and give a list of
    // three, with an empty place for entry 2.
    QTest::newRow("course info") << CourseInfo << QList<int>() << (bad + good) << 4 << 0 << 3;
    QTest::newRow("test info") << TestInfo << QList<int>() << (bad + good) << 4 << 0 << 3;
    for (const Reader reader : {CourseResults, TestResults}) {
        const char *name = reader == CourseResults ? "course results" : "test results";
        // Four bad attempts are followed by attempt 2, so two attempts are expected: an empty
        // place for attempt 1, and attempt 2 with its single entry.
        QTest::addRow("%s, attempts", name) << reader << (bad + QList<int>{2}) << QList<int>{1, 1, 1, 1, 1} << 4 << 2
                                            << 1;
        // All five rows belong to attempt 1. Entry 1 is kept and the four bad entries are skipped,
        // which leaves one attempt with one entry.
        QTest::addRow("%s, entries", name) << reader << QList<int>{1, 1, 1, 1, 1} << (QList<int>{1} + bad) << 4 << 1
                                           << 1;
    }
}

void TstCourseProgress::numbersOutOfRange()
{
    QFETCH(Reader, reader);
    QFETCH(QList<int>, attempts);
    QFETCH(QList<int>, entries);
    QFETCH(int, skipped);
    QFETCH(int, attemptCount);
    QFETCH(int, entryCount);

    const bool info = reader == CourseInfo || reader == TestInfo;
    const int num = reader == CourseInfo || reader == CourseResults ? 1000 : 2000;
    QList<QStringList> rows;
    // The loop runs over the entries because the info cases have no attempts. In the result cases
    // both lists hold five numbers and are read in step.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // The cast gives the titles one column type across the union, although they differ in
        // length from "E1" to "E2147483647".
        if (info)
            rows.append({QStringLiteral("%1 AS %2").arg(num).arg(reader == CourseInfo ? "COURSE_NUM" : "TEST_NUM"),
                         QStringLiteral("%1 AS ENTRY_NUM").arg(entries[i]),
                         QStringLiteral("CAST('E%1' AS VARCHAR(20)) AS ENTRY_TITLE").arg(entries[i])});
        else
            rows.append(resultRow(reader, num, attempts[i], entries[i]));
    }
    TReportParams params(nullptr, QStringLiteral("US"), 800);
    params.sql = literalRows(rows);
    TCourseList list{course(num, info || reader == CourseResults ? TCourseType::ctCourse : TCourseType::ctTest)};
    // Each call stands for one warning, and QTest fails the test when an expected message does not
    // arrive. The loop therefore checks that as many warnings come as there are bad rows.
    for (int i = 0; i < skipped; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("skipping a row")));
    TTaskResult result;
    QVERIFY2(runReader(reader, result, list, mDb, params), qPrintable(result.fullMessage()));

    const TCoursePtr read = list.first();
    if (info) {
        QCOMPARE(read->userEntryInfos.size(), entryCount);
        QCOMPARE(read->userEntryInfos[0].entryTitle, QStringLiteral("E1"));
        // Nothing was read for entry 2. Its place keeps entryNum 0, and entry 3 still sits at
        // index 2.
        QCOMPARE(read->userEntryInfos[1].entryNum, 0);
        QCOMPARE(read->userEntryInfos[2].entryTitle, QStringLiteral("E3"));
        return;
    }
    QCOMPARE(read->userAttempts.size(), attemptCount);
    // The last attempt is the one that was read; in the attempts case the one before it is an
    // empty place.
    const TCourse::UserAttempt &last = read->userAttempts.last();
    QCOMPARE(last.entryResults.size(), entryCount);
    QCOMPARE(last.entryResults.first().correct, 7);
}

void TstCourseProgress::missingResultEntries_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<int>("num");
    QTest::addColumn<bool>("reviewable");

    QTest::newRow("course") << CourseResults << 1000 << false;
    QTest::newRow("test") << TestResults << 2000 << false;
    QTest::newRow("reviewable test") << TestResults << 3000 << true;
}

void TstCourseProgress::missingResultEntries()
{
    QFETCH(Reader, reader);
    QFETCH(int, num);
    QFETCH(bool, reviewable);

    TReportParams params(nullptr, QStringLiteral("US"), 800);
    // The statement is not built by buildParams here, so the user is set by hand. The warning
    // prints it.
    params.userNum = Student;
    // Attempts 2 and 3 only; attempt 3 names entries 1 and 3.
    params.sql = literalRows({resultRow(reader, num, 2, 1), resultRow(reader, num, 3, 1), resultRow(reader, num, 3, 3)});
    TCourseList list{course(num, reader == CourseResults ? TCourseType::ctCourse : TCourseType::ctTest, reviewable)};
    const QString courseUser = reader == CourseResults ? QStringLiteral("1") : QStringLiteral("2");
    // Attempt 3 names entries 1 and 3, so entry 2 is missing. That is worth a warning for a course
    // or a plain test, while a test that allows question review must stay silent about it:
    // failOnWarning turns a warning into a failure there.
    if (reviewable)
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Missing result entry")));
    else
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Missing result entry user: 5 course user: %1 "
                                                                     "test: %2 attempt: 3 entry: 2")
                                                          .arg(courseUser)
                                                          .arg(num)));
    TTaskResult result;
    QVERIFY2(runReader(reader, result, list, mDb, params), qPrintable(result.fullMessage()));
    const QList<TCourse::UserAttempt> &attempts = list.first()->userAttempts;
    QCOMPARE(attempts.size(), 3);
    // Attempt 1 is not among the rows. Its place is filled with an empty attempt numbered 0, so
    // attempts 2 and 3 keep their positions.
    QCOMPARE(attempts[0].attemptNum, 0);
    QCOMPARE(attempts[2].entryResults.size(), 3);
    QCOMPARE(attempts[2].entryResults[1].entryNum, 0);
    QCOMPARE(attempts[2].entryResults[2].entryNum, 3);
}

void TstCourseProgress::missingCourses_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<int>("handler"); // 0 none, 1 loading, 2 failing
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<int>("listSize");

    for (const Reader reader : {CourseResults, TestResults}) {
        const char *name = reader == CourseResults ? "course" : "test";
        // The second half of a request is the course type as a number, 0 for a course and 1 for a
        // test.
        const QString type = QString::number(reader == CourseResults ? 0 : 1);
        // Without a handler the rows of unknown courses are passed over, and the read still
        // succeeds.
        QTest::addRow("%s, no handler", name) << reader << 0 << true << QStringList() << 1;
        // Two rows name course 4000 but it is requested once, because it is in the list by the
        // second row. Course 5000 is requested and not delivered, so the list grows from 1 to 2.
        QTest::addRow("%s, loaded", name) << reader << 1 << true
                                          << QStringList{"4000/" + type, "5000/" + type} << 2;
        // The first refusal ends the read: 5000 is never asked for, and nothing is added.
        QTest::addRow("%s, failing", name) << reader << 2 << false << QStringList{"4000/" + type} << 1;
    }
}

void TstCourseProgress::missingCourses()
{
    QFETCH(Reader, reader);
    QFETCH(int, handler);
    QFETCH(bool, ok);
    QFETCH(QStringList, requests);
    QFETCH(int, listSize);

    const int num = reader == CourseResults ? 1000 : 2000;
    TReportParams params(nullptr, QStringLiteral("US"), 800);
    // The row of the known course comes last, so it is reached only if the reader gets past the
    // unknown ones before it.
    params.sql = literalRows({resultRow(reader, 4000, 1, 1), resultRow(reader, 4000, 1, 2),
                              resultRow(reader, 5000, 1, 1), resultRow(reader, num, 1, 1)});
    TCourseList list{course(num, reader == CourseResults ? TCourseType::ctCourse : TCourseType::ctTest)};
    // Built in the case without a handler too, but not passed on there, so its requests stay empty
    // as that data row expects.
    TTestHandler loader(list, handler == 2);
    TTaskResult result;
    QCOMPARE(runReader(reader, result, list, mDb, params, handler == 0 ? nullptr : &loader), ok);
    QCOMPARE(loader.requests, requests);
    QCOMPARE(list.size(), listSize);
    if (!ok) {
        // The handler's own error must reach the caller unchanged.
        QCOMPARE(result.message(), QStringLiteral("Cannot load 4000"));
        return;
    }
    QCOMPARE(list.first()->userAttempts.size(), 1);
    // The two rows for 4000 are entries 1 and 2 of one attempt and must land together in the
    // course that was added halfway through the read.
    if (handler == 1)
        QCOMPARE(list.findCourse(4000)->userAttempts.first().entryResults.size(), 2);
}

void TstCourseProgress::failures_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");

    const QString badColumn = QStringLiteral("SELECT NO_SUCH_COLUMN FROM RDB$DATABASE");
    // The second row fails while it is fetched.
    const QString badRow = QStringLiteral("SELECT 2000 AS TEST_NUM, 1 AS ATTEMPT_NUM, 1 AS ENTRY_NUM, 1 / x.D AS CORRECT "
                                          "FROM (SELECT 1 AS D FROM RDB$DATABASE UNION ALL SELECT 0 FROM RDB$DATABASE) x");
    // An empty message means that the wording is not fixed; the test then asks for some message
    // and no detail.
    QTest::newRow("course info") << CourseInfo << badColumn << QString();
    QTest::newRow("course results") << CourseResults << badColumn << QString();
    QTest::newRow("test results") << TestResults << badColumn << QStringLiteral("Unable to execute test results.");
    // 1 / 1 yields the first row and 1 / 0 fails on the second, when the statement has already
    // been executed. The error must therefore be the one for fetching, and rows read before it do
    // not make the read a success.
    QTest::newRow("test results fetch") << TestResults << badRow << QStringLiteral("Unable to fetch on test results.");
}

void TstCourseProgress::failures()
{
    QFETCH(Reader, reader);
    QFETCH(QString, sql);
    QFETCH(QString, message);

    TReportParams params(nullptr, QStringLiteral("US"), 800);
    params.sql = sql;
    TCourseList list{course(2000, TCourseType::ctTest)};
    TTaskResult result;
    QVERIFY(!runReader(reader, result, list, mDb, params));
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    // The two kinds of report differ: a test results failure has a fixed message with the cause in
    // the detail, while the course readers put everything in the message and leave the detail
    // empty.
    if (message.isEmpty()) {
        QVERIFY(!result.message().isEmpty());
        QVERIFY(result.detail().isEmpty());
    } else {
        QCOMPARE(result.message(), message);
        QVERIFY(!result.detail().isEmpty());
    }
}

// The readers need no window system, so the test runs on a QCoreApplication.
QTEST_GUILESS_MAIN(TstCourseProgress)
#include "tst_course_progress.moc"
