/*
 * Times reading a list of 2,000 courses over an embedded connection and a cloud one, with isql-fb
 * running selects for the same data as a yardstick. The fixture starts the engines with one set of
 * fill statements; each benchmark asks for it and does nothing if it gets null. Both connections
 * share one read loop, which also checks the number of courses read.
 */
#include "bench_fixture.h"
#include "cloud_peer_fixture.h"
#include "content/course/records/course_list.h"
#include "core/task_result.h"
#include "engines_bench_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The fill block below repeats this as the literal 2000; the two must change together or the reads
// are rejected.
constexpr int CourseCount = 2000;

// 2,000 courses of application 2, 10 entries each, 5,000 time slots (three for each of the
// first 1,000 courses, two for the others) and 3,000 country rows (two countries for each
// of the first 1,500 courses).
QStringList fillStatements()
{
    // The delete comes first so that the course count can be exact. Numbers start at 1000000,
    // above the range 900000 to 999999 that the selects leave out. For n = 1200 the block writes
    // course 1001200 of type 0 in 'Group 0' with sort key 'K3', ten entries of 30 to 300 seconds,
    // two one-day slots starting on 6 and 13 January, and two countries.
    return {
        QStringLiteral("DELETE FROM G_COURSE"),
        QStringLiteral("EXECUTE BLOCK AS DECLARE n INTEGER = 0; DECLARE e INTEGER; BEGIN WHILE (n < 2000) DO BEGIN "
                       "INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_TYPE, COURSE_NAME, COURSE_DESC, GROUP_NAME, "
                       "SORT_KEY, UUID) VALUES (1000000 + :n, 2, MOD(:n, 2), 'Course ' || :n, 'About course ' || :n, "
                       "'Group ' || MOD(:n, 20), 'K' || MOD(:n, 7), '6f1c1d2e-8a3b-4c5d-9e0f-a1b2c3d4e5f6'); "
                       "e = 1; WHILE (e <= 10) DO BEGIN "
                       "INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, TIME_LIMIT_SECS) "
                       "VALUES (1000000 + :n, :e, 30 * :e); e = e + 1; END "
                       "e = 0; WHILE (e < IIF(n < 1000, 3, 2)) DO BEGIN "
                       "INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM, START_DATE_TIME, END_DATE_TIME, TIME_ZONE_NUM) "
                       "VALUES (1000000 + :n, DATEADD(:e * 7 DAY TO TIMESTAMP '2025-01-06 09:00:00'), "
                       "DATEADD(:e * 7 + 1 DAY TO TIMESTAMP '2025-01-06 09:00:00'), NULL); e = e + 1; END "
                       "IF (n < 1500) THEN BEGIN "
                       "INSERT INTO G_COURSE_COUNTRY (COURSE_NUM, COUNTRY) VALUES (1000000 + :n, 'US'); "
                       "INSERT INTO G_COURSE_COUNTRY (COURSE_NUM, COUNTRY) VALUES (1000000 + :n, 'CA'); END "
                       "n = n + 1; END END"),
    };
}

// The selects of a whole read, as isql-fb runs them.
QByteArray isqlScript()
{
    // The time slot select has no course filter and reads the whole table; the other three repeat
    // the same filter. For a filled course the subselects give 10 entries and 30 + 60 + ... + 300
    // = 1650 seconds.
    return QByteArrayLiteral(
        "select c.*, (select max(ce.ENTRY_NUM) from G_COURSE_ENTRY ce where ce.COURSE_NUM = c.COURSE_NUM) as "
        "INITIAL_ENTRY_COUNT, (select sum(ce.TIME_LIMIT_SECS) from G_COURSE_ENTRY ce where ce.COURSE_NUM = "
        "c.COURSE_NUM) as TOTAL_ENTRY_TIME from G_COURSE c where (c.app_num = 2) and (c.course_num not between "
        "900000 and 999999) order by c.COURSE_NUM;\n"
        "select * from G_COURSE_TIMESLOT order by COURSE_NUM, START_DATE_TIME, END_DATE_TIME;\n"
        "select c.COURSE_NUM, cc.COUNTRY from G_COURSE c, G_COURSE_COUNTRY cc where (c.app_num = 2) and "
        "(c.course_num not between 900000 and 999999) and cc.course_num = c.course_num order by c.COURSE_NUM, "
        "cc.COUNTRY;\n"
        "select c.COURSE_NUM, i.INTEREST_NUM from G_COURSE c join L_INTEREST_COURSE i on i.course_num = "
        "c.course_num where (c.app_num = 2) and (c.course_num not between 900000 and 999999) order by "
        "c.COURSE_NUM;\n");
}

struct TBenchFixture : TEnginesBenchFixture
{
    bool start() { return startEngines(QStringLiteral("bench-course-list"), fillStatements()); }
};

TBenchFixture *fixture(benchmark::State &state)
{
    return startedBenchFixture<TBenchFixture>(state);
}

void readAll(benchmark::State &state, const QSqlDatabase &database)
{
    for (auto _ : state) {
        TCourseList list;
        TTaskResult result;
        // The size check keeps a short read from passing as a fast one.
        if (!list.readDBAll(result, database, 2, QString(), 0, TCourseTypeEnumNS::TCourseType::ctCourse)
            || list.size() != CourseCount) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
        benchmark::DoNotOptimize(list.size());
    }
}

} // namespace

// The session's whole course list on the embedded engine (target: under 300 ms).
static void BM_ReadDBAllEmbedded(benchmark::State &state)
{
    if (TBenchFixture *made = fixture(state))
        readAll(state, made->embedded);
}
BENCHMARK(BM_ReadDBAllEmbedded)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same through the cloud stand-in (target: under 1 s).
static void BM_ReadDBAllStandIn(benchmark::State &state)
{
    if (TBenchFixture *made = fixture(state))
        readAll(state, made->cloud);
}
BENCHMARK(BM_ReadDBAllStandIn)->Unit(benchmark::kMillisecond)->UseRealTime();

// isql-fb fetching the result sets of a whole read, output thrown away.
static void BM_IsqlSameSelects(benchmark::State &state)
{
    TBenchFixture *made = fixture(state);
    if (!made)
        return;
    const QByteArray script = isqlScript();
    for (auto _ : state) {
        // Each pass pays for starting the process and opening the database as well as for the
        // selects.
        QProcess isql;
        isql.setStandardOutputFile(QProcess::nullDevice());
        isql.start(QStringLiteral("isql-fb"),
                   {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-q"), made->isqlCopy});
        isql.write(script);
        // End of input makes isql-fb quit; without it the wait below, which has no time limit,
        // would not return.
        isql.closeWriteChannel();
        if (!isql.waitForFinished(-1) || isql.exitCode() != 0) {
            state.SkipWithError("isql-fb failed");
            break;
        }
    }
}
// Wall time, because the work is done in a child process whose CPU time this thread's clock does
// not count.
BENCHMARK(BM_IsqlSameSelects)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Done before the return, while the application object still exists.
    releaseBenchFixtures();
    return 0;
}
