/*
 * Times one pass over eight reference sets, read one after another from a temporary copy of the
 * packaged database. Opening the copy lies outside the timed loop. Six sets are read into shared
 * instances and two into local objects, and all of them are reused, so iterations after the first
 * read into objects that were already filled.
 */
#include "content/reference/cadence_midi.h"
#include "content/reference/composer.h"
#include "content/reference/time_zone.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/chord_scale_relation.h"
#include "content/theory_reference/jazz_progression.h"
#include "content/theory_reference/scale_home_key.h"
#include "packaged_bench_database.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>

#include <benchmark/benchmark.h>

// The start-up reads of the chord library, jazz progressions, scales, chord-scale relations, home keys,
// cadence files, composers and time zones, in the order the start-up reads them, from a
// copy of the packaged database on the embedded engine (target: under 120 ms together).
static void BM_LoadReferenceSets(benchmark::State &state)
{
    QTemporaryDir temp;
    {
        // This block ends the life of the database handle before removeDatabase() is called; Qt
        // warns that a connection is still in use when a handle to it remains.
        QString error;
        QSqlDatabase database = openPackagedBenchDatabase(temp, QStringLiteral("bench-reference"), error);
        if (!database.isOpen()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        TTaskResult result;
        TComposerData composers;
        TTimeZoneList zones;
        for (auto _ : state) {
            // The chain stops at the first read that fails, so the later sets are not read and the
            // message in result comes from the failing one.
            const bool ok = TChordData::instance()->readDB(result, database)
                && TJazzProgressionData::instance()->load(result, database)
                && TScaleData::instance()->readDB(result, database)
                && TChordScaleRelationData::instance()->readDB(result, database)
                && TScaleHomeKeyData::instance()->readDB(result, database)
                && TCadenceMidiData::instance().readDB(result, database) && composers.readDB(result, database)
                && zones.readDB(result, database);
            if (!ok) {
                state.SkipWithError(qPrintable(result.fullMessage()));
                break;
            }
            benchmark::DoNotOptimize(zones.count());
        }
        database.close();
    }
    // Frees the connection name for the next call of this function, which the benchmark library
    // may make. The folder, declared outside the block, is deleted after this.
    QSqlDatabase::removeDatabase(QStringLiteral("bench-reference"));
}
BENCHMARK(BM_LoadReferenceSets)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
