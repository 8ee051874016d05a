// The test-entry report of one attempt at a test of 5,000 entries, run into the result entry
// grid: setReport and fillEntryResults together, target under 300 ms without the row resize
// that ends the fill; and the grid's row resize on its own, beside it. The grid is shown offscreen, and the paints of its body
// while it fills are counted: the fill suspends updates, so the rows are not painted one
// by one.

#include "bench_fixture.h"
#include "content/reports/report_enums.h"
#include "content/reports/report_params.h"
#include "content/reports/report_type_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "forms/results/course/test_entry_grid.h"
#include "widget/value/table_widget.h"

#include "../../content/packaged_bench_database.h"
#include "report_fixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Entries = 5000;
constexpr int LongTest = 1100399;
constexpr int LongTestUser = 1100499;

// Level drills with and without titles and limits, a page of text every 50th entry, and the
// results of Ann's one graded attempt at every entry, with the questions and grades of each.
const char *const longTestStatements[] = {
    "INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME) VALUES (1100399, 1, 2, 'Long Test')",
    "INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (1100399, 1100001)",
    "EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= 5000) DO BEGIN "
    "INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE, TIME_LIMIT_SECS) "
    "VALUES (1100399, :N, IIF(MOD(:N, 3) = 0, '', 'Entry ' || :N), IIF(MOD(:N, 50) = 0, 3, 0), MOD(:N, 4) * 45); "
    "IF (MOD(:N, 50) <> 0) THEN INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, "
    "MARKS_PER_QUESTION, LEVEL_DEF_NUM) VALUES (1100399, :N, 4, 2, 1100201); N = N + 1; END END",
    "INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM) VALUES (1100499, 1100011, 1100399)",
    "INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, TEST_SUBMITTED) "
    "VALUES (1100499, 1, 1, '2024-03-04 10:30:00')",
    "INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, GRADING_STATUS) "
    "VALUES (1100499, 1, 0, 4)",
    "EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= 5000) DO BEGIN "
    "INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, RESULT_DATE, "
    "ENTRY_ATTEMPT_STARTED, DRILL_ATTEMPTED, DRILL_CORRECT, COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_MARKS, "
    "TIME_SPENT_MSECS) VALUES (1100499, 1, :N, 1, DATEADD(:N SECOND TO TIMESTAMP '2024-03-04 08:00:00'), "
    "DATEADD(:N SECOND TO TIMESTAMP '2024-03-04 07:59:00'), 4, MOD(:N, 5), 8, MOD(:N, 9), MOD(:N, 9), "
    "1000 * MOD(:N, 120)); N = N + 1; END END",
    // Each drill entry's four questions as the runner stores them, answered and marked, and a
    // teacher's grading of the first question of every tenth entry.
    "INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, GRADING_STATUS) "
    "VALUES (1100499, 1, 1, 4)",
    "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE Q INTEGER; BEGIN WHILE (N <= 5000) DO BEGIN "
    "IF (MOD(:N, 50) <> 0) THEN BEGIN Q = 1; WHILE (Q <= 4) DO BEGIN "
    "INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
    "DRILL_QUESTION_NUM, QUESTION_ACTION) VALUES (1100499, 1, :N, 1, :Q, 2); "
    "INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
    "DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_CORRECT, COMPLEX_INCORRECT) "
    "VALUES (1100499, 1, :N, 1, :Q, 0, MOD(:N + :Q, 2), 1 - MOD(:N + :Q, 2)); "
    "IF (MOD(:N, 10) = 0 AND :Q = 1) THEN INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, "
    "COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_CORRECT, "
    "COMPLEX_INCORRECT) VALUES (1100499, 1, :N, 1, 1, 1, 1, 0); Q = Q + 1; END END N = N + 1; END END",
};

// Paints of a widget, counted while it is watched.
class TPaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

struct TFixture
{
    QTemporaryDir folder;
    QSqlDatabase database;
    QString error;
    std::unique_ptr<TReportParams> params;
    std::unique_ptr<TTestEntryGrid> grid;

    bool start()
    {
        database = openPackagedBenchDatabase(folder, QStringLiteral("bench-test-entry-grid"), error);
        if (!database.isOpen())
            return false;
        const QStringList school = TReportFixture::statements(&error);
        if (school.isEmpty())
            return false;
        for (const QString &statement : school) {
            const QByteArray text = statement.toUtf8();
            const char *const one[] = {text.constData()};
            if (!runBenchStatements(database, one, error))
                return false;
        }
        if (!runBenchStatements(database, longTestStatements, error))
            return false;
        TTaskResult read;
        if (!TReportData::readDB(read, database)) {
            error = read.fullMessage();
            return false;
        }
        params = std::make_unique<TReportParams>(QSharedPointer<TSyllabusList>(), QStringLiteral("US"), 800);
        params->resetDefaults();
        params->appNum = TReportFixture::AppNum;
        params->type = Reports::TestDetailed;
        params->userNum = TReportFixture::UserAnn;
        params->testNum = LongTest;
        params->testEntriesHideDisplays = false;
        grid = std::make_unique<TTestEntryGrid>();
        grid->resize(1000, 700);
        grid->show();
        return fill();
    }

    // One run of the report into the grid; false, with the reason, unless every entry is listed.
    bool fill()
    {
        TTaskResult result;
        if (!grid->setReport(params.get(), result, database)) {
            error = result.fullMessage();
            return false;
        }
        grid->fillEntryResults(true);
        if (grid->bodyTable()->rowCount() != Entries) {
            error = QStringLiteral("%1 rows listed").arg(grid->bodyTable()->rowCount());
            return false;
        }
        return true;
    }
};

TFixture *started(benchmark::State &state)
{
    return startedBenchFixture<TFixture>(state);
}

} // namespace

// setReport and fillEntryResults (which resizes the rows once at its end); the body's paints
// while the grid fills and until the event queue is empty again, which is not timed.
static void BM_EntryResultsFill(benchmark::State &state)
{
    TFixture *fixture = started(state);
    if (!fixture)
        return;
    TPaintCounter counter;
    fixture->grid->bodyTable()->viewport()->installEventFilter(&counter);
    int64_t fills = 0;
    for (auto _ : state) {
        if (!fixture->fill()) {
            state.SkipWithError(qPrintable(fixture->error));
            break;
        }
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
        ++fills;
    }
    fixture->grid->bodyTable()->viewport()->removeEventFilter(&counter);
    state.counters["rows"] = Entries;
    state.counters["paints_per_fill"] = fills > 0 ? double(counter.paints) / double(fills) : 0;
}
BENCHMARK(BM_EntryResultsFill)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// setReport and fillEntryResults less the row resize that ends the fill: after each fill the
// rows are resized once more, untimed by the fill, and that time is taken off the fill's.
static void BM_EntryResultsFillLessResize(benchmark::State &state)
{
    TFixture *fixture = started(state);
    if (!fixture)
        return;
    double resizeSeconds = 0;
    int64_t fills = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!fixture->fill()) {
            state.SkipWithError(qPrintable(fixture->error));
            break;
        }
        const qint64 fill = timer.nsecsElapsed();
        timer.restart();
        fixture->grid->resizeRows();
        const qint64 resize = timer.nsecsElapsed();
        resizeSeconds += double(resize) / 1e9;
        state.SetIterationTime(double(fill - resize) / 1e9);
        QApplication::processEvents();
        ++fills;
    }
    state.counters["rows"] = Entries;
    state.counters["resize_ms"] = fills > 0 ? 1000.0 * resizeSeconds / double(fills) : 0;
}
BENCHMARK(BM_EntryResultsFillLessResize)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// resizeRows alone over the 5,000 rows of a fill.
static void BM_EntryResultsResizeRows(benchmark::State &state)
{
    TFixture *fixture = started(state);
    if (!fixture)
        return;
    for (auto _ : state)
        fixture->grid->resizeRows();
    state.counters["rows"] = Entries;
}
BENCHMARK(BM_EntryResultsResizeRows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The report's statement alone: built, run and read to its end, a few columns a row, without
// the grid; the part of the fill that the database takes.
static void BM_EntryResultsQueryOnly(benchmark::State &state)
{
    TFixture *fixture = started(state);
    if (!fixture)
        return;
    for (auto _ : state) {
        TTaskResult result;
        TSqlQuery query(fixture->database);
        if (!fixture->params->buildQuery(result) || !query.exec(result, fixture->params->sql)) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
        int rows = 0;
        while (query.next()) {
            benchmark::DoNotOptimize(query.valueIntAt(0));
            ++rows;
        }
        if (rows != Entries) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 rows read").arg(rows)));
            break;
        }
    }
    state.counters["rows"] = Entries;
}
BENCHMARK(BM_EntryResultsQueryOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    releaseBenchFixtures();
    return 0;
}
