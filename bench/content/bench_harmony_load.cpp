/*
 * Times repeated loads of the harmony content into one THarData object from a temporary copy of
 * the packaged database. The time signatures are read once beforehand, outside the timed loop, and
 * the first load that reports an error ends the run.
 */
#include "content/harmony/har_data.h"
#include "content/music/time_sig_data.h"
#include "packaged_bench_database.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>

#include <benchmark/benchmark.h>

// The start-up load of the supplied harmony content after sign-in, consistency checks
// included, from a copy of the packaged database on the embedded engine (target: under
// 300 ms).
static void BM_LoadSuppliedHarmony(benchmark::State &state)
{
    QTemporaryDir temp;
    {
        // The inner block ends the life of the database handle before removeDatabase is called
        // below; Qt expects no handle to a connection to be left when it is removed.
        QString error;
        QSqlDatabase database = openPackagedBenchDatabase(temp, QStringLiteral("bench-harmony"), error);
        TTaskResult result;
        if (!database.isOpen() || !TTimeSigData::readDB(result, database)) {
            state.SkipWithError(error.isEmpty() ? "the time signatures do not read" : qPrintable(error));
            return;
        }
        // Declared outside the loop, so each load after the first runs on an object that is
        // already filled.
        THarData data;
        for (auto _ : state) {
            QStringList errors;
            data.loadHarmonyData(database, errors);
            if (!errors.isEmpty()) {
                state.SkipWithError(qPrintable(errors.first()));
                break;
            }
            benchmark::DoNotOptimize(data.loadedCount);
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-harmony"));
}
BENCHMARK(BM_LoadSuppliedHarmony)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
