/*
 * Measures melody generation with seeded random numbers, so that a run can be repeated. Main first
 * unpacks the packaged database into a temporary directory, loads time signature and melody data
 * from it and closes the connection; the benchmarks then generate from what was loaded. A loading
 * problem is kept as text in one global, which each benchmark checks first and reports as a skip.
 * One benchmark times ordinary configurations, the other a request that is expected to fail.
 */
#include "content/melody/mel_generator.h"
#include "content/melody/melody_db.h"
#include "content/music/time_sig_data.h"
#include "core/random/random.h"
#include "core/resources/search_paths.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "test_database.h"
#include "test_paths.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// Seeded melodies from the supplied melody material (targets: median under 1 ms, p99 under
// 10 ms per melody, and a configuration that cannot succeed reports within 50 ms).

namespace {

QString gLoadError;

TMel_Params melodyParams(int numBars, bool compound, bool anacrusis, bool minor)
{
    TMel_Params params;
    params.numBars = numBars;
    params.timeSig = compound ? TTimeSigNS::ts68 : TTimeSigNS::ts44;
    params.anacrusis = anacrusis;
    params.key = TKey(minor ? TTonalityNS::tonHarmonicMinor : TTonalityNS::tonMajor, TKeySignature(minor ? 3 : 1, !minor));
    params.noteSetNum = minor ? 16 : 35;
    params.maxInterval = TIntervalNameNS::intPer5;
    params.rhythmLevel = 3;
    return params;
}

// Works on a copy, so the caller's order is kept. The vector must not be empty, as size minus one
// would wrap round. Of 1,000 values, 0.99 reads index 990, with nine entries after it.
double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

} // namespace

// One iteration makes 1,000 melodies with the seeds 1 to 1,000.
static void BM_SeededMelodies(benchmark::State &state)
{
    if (!gLoadError.isEmpty()) {
        state.SkipWithError(qPrintable(gLoadError));
        return;
    }
    const int numBars = int(state.range(0));
    const bool compound = state.range(1) != 0;
    const bool anacrusis = state.range(2) != 0;
    const bool minor = state.range(3) != 0;
    std::vector<double> times;
    int failures = 0;
    for (auto _ : state) {
        // Cleared in each iteration, so the counters describe the last one.
        times.clear();
        failures = 0;
        for (unsigned seed = 1; seed <= 1000; ++seed) {
            // Seeding before each melody makes its random draws depend on its seed alone, so a
            // slow or failed one can be made again by itself.
            TRandom::seed(seed);
            TMel_Params params = melodyParams(numBars, compound, anacrusis, minor);
            const auto start = std::chrono::steady_clock::now();
            const QString error = TMel_Generator::generateMelody(params);
            // Failed attempts are timed as well, so they count in the percentiles.
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (!error.isEmpty())
                ++failures;
        }
    }
    state.counters["failures"] = failures;
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["p99_ms"] = percentile(times, 0.99);
    state.SetLabel(QStringLiteral("%1 bars %2 %3 %4, %5 failed")
                       .arg(numBars)
                       .arg(compound ? QStringLiteral("6/8") : QStringLiteral("4/4"))
                       .arg(anacrusis ? QStringLiteral("anacrusis") : QStringLiteral("downbeat"))
                       .arg(minor ? QStringLiteral("minor") : QStringLiteral("major"))
                       .arg(failures)
                       .toStdString());
}
// Four lengths and three two-way flags give 32 configurations, each run as a single iteration of
// 1,000 melodies.
BENCHMARK(BM_SeededMelodies)
    ->ArgsProduct({{1, 2, 4, 8}, {0, 1}, {0, 1}, {0, 1}})
    ->ArgNames({"bars", "compound", "anacrusis", "minor"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Rests asked for at a level whose fragments have none: the bounded search gives up.
static void BM_ImpossibleRhythm(benchmark::State &state)
{
    if (!gLoadError.isEmpty()) {
        state.SkipWithError(qPrintable(gLoadError));
        return;
    }
    for (auto _ : state) {
        // The same seed each time, so the iterations repeat one search and can be compared.
        TRandom::seed(1);
        TMel_Params params = melodyParams(8, false, false, false);
        params.rhythmLevel = 1;
        params.allowRests = true;
        const QString error = TMel_Generator::generateMelody(params);
        // Here an empty error is the wrong outcome: a melody came back, so the time would not be
        // that of giving up.
        if (error.isEmpty()) {
            state.SkipWithError("a melody with rests was made from fragments without rests");
            break;
        }
    }
}
BENCHMARK(BM_ImpossibleRhythm)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TTestDatabase::temporaryRoot();
    setupSearchPaths();
    // Replaces whatever the prefix held before, so it has to follow setupSearchPaths.
    QDir::setSearchPaths(QStringLiteral("database"), {kdTestPath(KD_PACKAGED_PACK_DIR)});
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("melody.fdb"));
    TTaskResult result;
    if (!TDatabase::extractLocalDatabase(result, path, QStringLiteral("koldar7.fdb"))) {
        gLoadError = result.fullMessage();
    } else {
        // The handle lives only in this block: it must be gone before removeDatabase, which warns
        // about a connection still in use.
        QSqlDatabase database = TDatabase::addFirebirdConnection(QStringLiteral("bench-melody"), QString(), path,
                                                                 QStringLiteral("SYSDBA"), QString(), 3050);
        qint64 count = 0;
        if (!database.open() || !TTimeSigData::readDB(result, database))
            gLoadError = QStringLiteral("the packaged database does not open");
        else if (const QStringList texts = loadMelodyData(database, count); !texts.isEmpty())
            gLoadError = texts.join(QLatin1Char('\n'));
        database.close();
    }
    // Also reached when the extraction failed and no connection was added; an unknown name is
    // ignored.
    QSqlDatabase::removeDatabase(QStringLiteral("bench-melody"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
