#include "content/harmony/har_data.h"
#include "content/music/time_sig_data.h"
#include "core/resources/search_paths.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "test_database.h"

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
    TTestDatabase::temporaryRoot();
    setupSearchPaths();
    QDir::setSearchPaths(QStringLiteral("database"), {QStringLiteral(KD_PACKAGED_PACK_DIR)});
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("harmony.fdb"));
    TTaskResult result;
    if (!TDatabase::extractLocalDatabase(result, path, QStringLiteral("koldar7.fdb"))) {
        state.SkipWithError(qPrintable(result.fullMessage()));
        return;
    }
    {
        QSqlDatabase database = TDatabase::addFirebirdConnection(QStringLiteral("bench-harmony"), QString(), path,
                                                                 QStringLiteral("SYSDBA"), QString(), 3050);
        if (!database.open() || !TTimeSigData::readDB(result, database)) {
            state.SkipWithError("the packaged database does not open");
            return;
        }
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
