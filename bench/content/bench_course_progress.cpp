/*
 * Times three readers that fill courses with attempts, entry results or entry info from 50,000
 * rows, and beside each a bare query over the same statement. No table holds the rows: the
 * database engine makes them from crossed digits, and the column lists turn a running number into
 * test, attempt and entry numbers. The courses built in memory carry the same numbers as the rows.
 * Subtracting a query's time from its reader's leaves the reader's own cost.
 */
#include "bench_fixture.h"
#include "content/course/records/course_list.h"
#include "content/reports/report_params.h"
#include "core/task_result.h"
#include "packaged_bench_database.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <benchmark/benchmark.h>

namespace {

// Equals 5 * 10^4, the rows of five crossed digits with the first below 5. The SQL does not use
// this constant, so a change here needs one there.
constexpr int RowCount = 50000;
// 50000 rows at 1000 rows per test, the divisor in the two result column lists.
constexpr int TestCount = 50;

// 50,000 rows in reader order: 50 tests (or courses), 10 attempts each, 100 entries per
// attempt, made by the engine from a cross join of digits.
QString rowsStatement(const QString &columns)
{
    // RDB$DATABASE holds exactly one row, so each select adds one digit and the union is the ten
    // rows 0 to 9.
    const QString digits = QStringLiteral("(SELECT 0 AS N FROM RDB$DATABASE UNION ALL SELECT 1 FROM RDB$DATABASE "
                                          "UNION ALL SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE "
                                          "UNION ALL SELECT 4 FROM RDB$DATABASE UNION ALL SELECT 5 FROM RDB$DATABASE "
                                          "UNION ALL SELECT 6 FROM RDB$DATABASE UNION ALL SELECT 7 FROM RDB$DATABASE "
                                          "UNION ALL SELECT 8 FROM RDB$DATABASE UNION ALL SELECT 9 FROM RDB$DATABASE)");
    return QStringLiteral("SELECT %1 FROM (SELECT a.N * 10000 + b.N * 1000 + c.N * 100 + d.N * 10 + e.N AS I "
                          "FROM %2 a CROSS JOIN %2 b CROSS JOIN %2 c CROSS JOIN %2 d CROSS JOIN %2 e "
                          "WHERE a.N < 5) x ORDER BY x.I")
        .arg(columns, digits);
}

QString testResultColumns()
{
    // Integer division and MOD split I: 12345 gives test 1012, course user 12, attempt 4 and entry
    // 46. The cast gives the NULL a definite column type. Dates rise by one second per row.
    return QStringLiteral(
        "1000 + x.I / 1000 AS TEST_NUM, x.I / 1000 AS COURSE_USER_NUM, MOD(x.I / 100, 10) + 1 AS ATTEMPT_NUM, "
        "MOD(x.I, 100) + 1 AS ENTRY_NUM, 1 AS ATTEMPT_RESULT, 1 AS DB133_ATTEMPT, "
        "CAST(1.5 AS DOUBLE PRECISION) AS ALLOWANCE_CHECKS, CAST(1 AS DOUBLE PRECISION) AS ALLOWANCE_PLAYS, "
        "CAST(1 AS DOUBLE PRECISION) AS ALLOWANCE_TIME_LIMITS, CAST(NULL AS INTEGER) AS MAX_ATTEMPTS_OVERRIDE, "
        "0 AS ENTRY_TYPE, 10 AS ATTEMPTED, 7 AS CORRECT, 14 AS CORRECT_MARKS, 3 AS COMPLEX_TOTAL, "
        "2 AS COMPLEX_CORRECT, 4 AS COMPLEX_MARKS, 20 AS MARKS, 65 AS ENTRY_TIME_SPENT_SECONDS, "
        "1 AS ENTRY_COMPLETED, 1 AS GRADING_STATUS_MAX, "
        "DATEADD(x.I SECOND TO TIMESTAMP '2025-01-01 09:00:00') AS STATS_DATE");
}

QString courseResultColumns()
{
    return QStringLiteral(
        "1000 + x.I / 1000 AS COURSE_NUM, x.I / 1000 AS COURSE_USER_NUM, MOD(x.I / 100, 10) + 1 AS COURSE_ATTEMPT_NUM, "
        "MOD(x.I, 100) + 1 AS COURSE_ENTRY_NUM, 1 AS ATTEMPT_RESULT, 2 AS ENTRY_TYPE, 10 AS ATTEMPTED, 7 AS CORRECT, "
        "3 AS COMPLEX_TOTAL, 2 AS COMPLEX_CORRECT, 65 AS ENTRY_TIME_SPENT_SECONDS, 1 AS ENTRY_COMPLETED, "
        "DATEADD(x.I SECOND TO TIMESTAMP '2025-01-01 09:00:00') AS STATS_DATE");
}

// Entry info of 500 tests of 100 entries.
QString testInfoColumns()
{
    // Divides by 100, not 1000, as there are no attempts here: I = 12345 is test 1123, entry 46,
    // and the last row is test 1499, entry 100.
    return QStringLiteral(
        "1000 + x.I / 100 AS TEST_NUM, MOD(x.I, 100) + 1 AS ENTRY_NUM, 0 AS ENTRY_TYPE, "
        "CAST('Entry title' AS VARCHAR(200)) AS ENTRY_TITLE, 10 AS QUESTIONS, 2 AS MARKS_PER_QUESTION, "
        "90 AS ENTRY_TIME_LIMIT_SECONDS, 3 AS PLAYS, 0 AS PLAYS_2, CAST('Syllabus' AS VARCHAR(100)) AS SYLLABUS_NAME, "
        "CAST('Topic' AS VARCHAR(100)) AS TOPIC_NAME, CAST('Level' AS VARCHAR(100)) AS LEVEL_NAME, "
        "1 AS ENTRY_TITLE_IS_AUTO, CAST('Drill' AS VARCHAR(40)) AS ENTRY_TYPE_DESC");
}

struct TBenchFixture
{
    // Declared before the database so that it is destroyed after it: the handle goes first, then
    // the folder is removed.
    QTemporaryDir folder;
    QSqlDatabase database;
    QString error;

    bool start()
    {
        if (!folder.isValid())
            return false;
        database = openPackagedBenchDatabase(folder, QStringLiteral("bench-course-progress"), error);
        return database.isOpen();
    }
};

TBenchFixture *fixture(benchmark::State &state)
{
    return startedBenchFixture<TBenchFixture>(state);
}

TCourseList courses(int count, TCourseTypeEnumNS::TCourseType type)
{
    TCourseList list;
    for (int i = 0; i < count; ++i) {
        auto course = TCoursePtr::create();
        // Starts at 1000 like the numbers in the statements: 50 courses cover 1000 to 1049, 500
        // cover 1000 to 1499.
        course->COURSE_NUM = 1000 + i;
        course->COURSE_TYPE = type;
        list.append(course);
    }
    return list;
}

// Picks the column list, the number and type of the courses, and the method called, which must fit
// together.
enum Reader { TestResults, CourseResults, TestInfo };

void runReader(benchmark::State &state, Reader reader)
{
    TBenchFixture *made = fixture(state);
    if (!made)
        return;
    TReportParams params(nullptr, QStringLiteral("US"), 800);
    params.sql = rowsStatement(reader == TestResults     ? testResultColumns()
                               : reader == CourseResults ? courseResultColumns()
                                                         : testInfoColumns());
    for (auto _ : state) {
        // Built anew for each pass because the readers fill these courses, so building them is
        // part of the measured time. 50 courses * 10 attempts * 100 entries and 500 tests * 100
        // entries both use up the 50000 rows.
        TCourseList list = courses(reader == TestInfo ? 500 : TestCount,
                                   reader == CourseResults ? TCourseTypeEnumNS::TCourseType::ctCourse
                                                           : TCourseTypeEnumNS::TCourseType::ctTest);
        TTaskResult result;
        bool ok = false;
        switch (reader) {
        case TestResults: ok = list.readUserTestResults(result, made->database, &params, nullptr); break;
        case CourseResults: ok = list.readUserCourseResults(result, made->database, &params, nullptr); break;
        case TestInfo: ok = list.readUserTestInfo(result, made->database, &params); break;
        }
        // The last course is checked because its rows come last: 100 entries there show that the
        // read got to the end.
        const qsizetype filled = reader == TestInfo ? list.last()->userEntryInfos.size()
                                                    : list.last()->userAttempts.last().entryResults.size();
        if (!ok || filled != 100) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
        benchmark::DoNotOptimize(filled);
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}

// The same statement read by a plain forward-only query, every column of every row: what
// the query itself costs, which the readers' targets leave out.
void runQuery(benchmark::State &state, const QString &columns)
{
    TBenchFixture *made = fixture(state);
    if (!made)
        return;
    const QString sql = rowsStatement(columns);
    for (auto _ : state) {
        QSqlQuery query(made->database);
        // Has to be set before exec; it lets the driver drop rows already passed instead of
        // caching them.
        query.setForwardOnly(true);
        if (!query.exec(sql)) {
            state.SkipWithError("the statement failed");
            break;
        }
        int rows = 0;
        const int count = query.record().count();
        while (query.next()) {
            for (int column = 0; column < count; ++column)
                benchmark::DoNotOptimize(query.value(column));
            ++rows;
        }
        // A statement yielding too few rows would make the query look cheap and the reader dear.
        if (rows != RowCount) {
            state.SkipWithError("wrong row count");
            break;
        }
    }
}

} // namespace

// The readers over 50,000 rows (target: under 500 ms beyond the matching query below).
static void BM_ReadUserTestResults(benchmark::State &state)
{
    runReader(state, TestResults);
}
BENCHMARK(BM_ReadUserTestResults)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ReadUserCourseResults(benchmark::State &state)
{
    runReader(state, CourseResults);
}
BENCHMARK(BM_ReadUserCourseResults)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ReadUserTestInfo(benchmark::State &state)
{
    runReader(state, TestInfo);
}
BENCHMARK(BM_ReadUserTestInfo)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_QueryTestResults(benchmark::State &state)
{
    runQuery(state, testResultColumns());
}
BENCHMARK(BM_QueryTestResults)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_QueryCourseResults(benchmark::State &state)
{
    runQuery(state, courseResultColumns());
}
BENCHMARK(BM_QueryCourseResults)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_QueryTestInfo(benchmark::State &state)
{
    runQuery(state, testInfoColumns());
}
BENCHMARK(BM_QueryTestInfo)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Debug messages, and warnings of the kd categories, are turned off so that writing them does
    // not add to the times.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    releaseBenchFixtures();
    return 0;
}
