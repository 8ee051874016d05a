/*
 * Times the reading of one 20,000-row result in two ways, through NCReportSQLDataSourceKD and
 * through a plain QSqlQuery. A fixture built on first use holds the temporary database and the
 * report parameters, and the three benchmarks share it. runRows turns either reader into a
 * rows-per-second figure, while the share benchmark runs both readers in each iteration and
 * compares their times. A reader that returns a count other than RowCount ends its benchmark with
 * an error.
 */
#include "../../content/packaged_bench_database.h"

#include "application/settings/program_settings.h"
#include "content/reports/report_params.h"
#include "forms/reports/ncreport_sql_data_source_kd.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

// The target: reading through the data source, with every kind of rewriting in use, keeps at
// least half the rows per second of a plain QSqlQuery read of the same result.

namespace {

// Must equal the loop limit written out in the EXECUTE BLOCK below, since both readers are checked
// against it.
constexpr int RowCount = 20000;

// The MOD terms mix the cases within the rows: row 10 gets course 1000003 (10 mod 7 = 3) and
// syllabus 1000001 (10 mod 3 = 1).
const char *const setupStatements[] = {
    "CREATE TABLE BENCH_REPORT_ROWS (ROW_NUM INTEGER NOT NULL PRIMARY KEY, COURSE_NUM INTEGER, "
    "COURSE_NAME VARCHAR(60), SYLLABUS_NUM INTEGER, TOPIC_NAME VARCHAR(60), LEVEL_DESC VARCHAR(100), "
    "STATS_DATE DATE, STATS_TIMESTAMP TIMESTAMP, PRAC_CORRECT INTEGER)",
    "EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= 20000) DO BEGIN "
    "INSERT INTO BENCH_REPORT_ROWS VALUES (:N, 1000000 + MOD(:N, 7), 'Course ' || MOD(:N, 7), "
    "1000000 + MOD(:N, 3), 'Intervals', 'Levels in [[duration=8 plural]] and [[duration=4]]', "
    "DATEADD(MOD(:N, 365) DAY TO DATE '2024-01-01'), DATEADD(:N SECOND TO TIMESTAMP '2024-01-01 08:00:00'), "
    "MOD(:N, 10)); N = N + 1; END END",
};

// Both readers run this same text. The fixture's format, translation and duration settings are
// keyed by these column names, so a renamed column has to change there too.
const QString selectRows = QStringLiteral(
    "SELECT ROW_NUM, COURSE_NUM, COURSE_NAME, SYLLABUS_NUM, TOPIC_NAME, LEVEL_DESC, STATS_DATE, STATS_TIMESTAMP, "
    "PRAC_CORRECT FROM BENCH_REPORT_ROWS ORDER BY ROW_NUM");

// When the setup fails, the constructor returns early and params stays null, so error has to be
// checked before any read.
struct TBenchFixture
{
    // Declared before the database so that it is destroyed after it: members go in reverse order.
    QTemporaryDir folder;
    QSqlDatabase database;
    std::unique_ptr<TReportParams> params;
    QString error;

    TBenchFixture()
    {
        database = openPackagedBenchDatabase(folder, QStringLiteral("bench_report_rows"), error);
        if (!error.isEmpty() || !runBenchStatements(database, setupStatements, error))
            return;
        params = std::make_unique<TReportParams>(nullptr, QStringLiteral("US"), 800);
        params->sql = selectRows;
        params->dateFormats.insert(QStringLiteral("STATS_DATE"), QStringLiteral("ddd dd.MM.yyyy"));
        params->dateFormats.insert(QStringLiteral("STATS_TIMESTAMP"), QStringLiteral("dd.MM.yyyy hh:mm"));
        params->translatedColumns.insert(QStringLiteral("COURSE_NAME"), 50);
        params->translatedColumns.insert(QStringLiteral("TOPIC_NAME"), 73);
        params->durationColumns << QStringLiteral("LEVEL_DESC");
        // Three of the seven course numbers are listed, so rows of both kinds occur: row 8 (course
        // 1000001) is in the set, row 9 (1000002) is not.
        params->translatedCourseNums = {1000001, 1000003, 1000005};
        // Syllabus 1000002, the third in the rows, has no entry here, so present-true,
        // present-false and absent all occur.
        params->syllabusRhythmUs = {{1000000, true}, {1000001, false}};
    }
};

// The first call fills the database, and later calls return the same instance.
TBenchFixture &fixture()
{
    static TBenchFixture instance;
    return instance;
}

// Reads every value of every row; the number of rows read.
int readDataSource(QString &error)
{
    // A new source for each call, so its opening is part of the measured time, as the exec is in
    // the raw read.
    NCReportSQLDataSourceKD source;
    source.setId(QStringLiteral("bench"));
    source.setSession(fixture().params.get(), fixture().database.connectionName());
    if (!source.open()) {
        error = source.errorText();
        return 0;
    }
    const int columns = source.columnCount();
    int rows = 0;
    while (source.next()) {
        for (int column = 0; column < columns; ++column)
            benchmark::DoNotOptimize(source.value(column));
        ++rows;
    }
    return rows;
}

int readRawQuery(QString &error)
{
    QSqlQuery query(fixture().database);
    // Has to be set before exec; the rows are then read once, in order, without the need to keep
    // earlier ones.
    query.setForwardOnly(true);
    if (!query.exec(selectRows)) {
        error = query.lastError().text();
        return 0;
    }
    const int columns = query.record().count();
    int rows = 0;
    while (query.next()) {
        for (int column = 0; column < columns; ++column)
            benchmark::DoNotOptimize(query.value(column));
        ++rows;
    }
    return rows;
}

void runRows(benchmark::State &state, int (*read)(QString &))
{
    // This call also builds the fixture if need be, before the timed loop starts.
    if (!fixture().error.isEmpty()) {
        state.SkipWithError(qPrintable(fixture().error));
        return;
    }
    int64_t rows = 0;
    for (auto _ : state) {
        QString error;
        const int count = read(error);
        if (count != RowCount) {
            // The count is part of the message because a read can end short without an error text.
            state.SkipWithError(qPrintable(QStringLiteral("%1 rows read: %2").arg(count).arg(error)));
            return;
        }
        rows += count;
    }
    // kIsRate divides the rows of all iterations by the measured time, so three iterations count
    // as 60,000 rows.
    state.counters["rows_per_second"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

} // namespace

static void BM_ReportDataSourceRows(benchmark::State &state)
{
    runRows(state, &readDataSource);
}
BENCHMARK(BM_ReportDataSourceRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_RawQueryRows(benchmark::State &state)
{
    runRows(state, &readRawQuery);
}
BENCHMARK(BM_RawQueryRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Both reads in every iteration: the share of the plain read's speed that the data source
// keeps (target: 0.5 or more).
static void BM_ReportDataSourceShareOfRaw(benchmark::State &state)
{
    if (!fixture().error.isEmpty()) {
        state.SkipWithError(qPrintable(fixture().error));
        return;
    }
    // Sums over all iterations, so the share is a ratio of totals and not a mean of single ratios.
    qint64 sourceNanoseconds = 0;
    qint64 rawNanoseconds = 0;
    for (auto _ : state) {
        QString error;
        QElapsedTimer timer;
        timer.start();
        const int sourceRows = readDataSource(error);
        sourceNanoseconds += timer.nsecsElapsed();
        timer.restart();
        const int rawRows = readRawQuery(error);
        rawNanoseconds += timer.nsecsElapsed();
        if (sourceRows != RowCount || rawRows != RowCount) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    // Raw time over source time: 100 ms raw against 160 ms through the source gives 0.625.
    state.counters["share_of_raw"] = sourceNanoseconds > 0 ? double(rawNanoseconds) / double(sourceNanoseconds) : 0;
}
BENCHMARK(BM_ReportDataSourceShareOfRaw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TProgramSettings::instance()->mLangRhythm = 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The static fixture is destroyed only after main returns, when the application object is
    // gone, so the connection is closed here.
    fixture().database.close();
    return 0;
}
