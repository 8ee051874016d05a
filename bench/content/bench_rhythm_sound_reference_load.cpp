#include "content/drumming/drum_sticking.h"
#include "content/drumming/drum_styles.h"
#include "content/music/time_sig_data.h"
#include "content/reference/guitar_symbol.h"
#include "content/reference/midi_drum.h"
#include "content/reference/midi_instrument.h"
#include "content/rhythm/poly_rhythm.h"
#include "content/rhythm/rhythm_style_data.h"
#include "content/rhythm/song_form.h"
#include "content/solfege/solfege.h"
#include "content/theory_reference/modulation.h"
#include "packaged_bench_database.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>

#include <benchmark/benchmark.h>

namespace {

// Runs body with a copy of the packaged database on the embedded engine.
template<class Body>
void withPackagedDatabase(benchmark::State &state, const QString &name, Body body)
{
    QTemporaryDir temp;
    {
        QString error;
        QSqlDatabase database = openPackagedBenchDatabase(temp, name, error);
        if (!database.isOpen()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        body(database);
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

// The start-up reads of the solfege hand signs, drum styles, sticking patterns, guitar
// symbols, General MIDI drums (with their samples) and programs, rhythm styles, polyrhythm
// patterns and song forms (part of the reference sets whose reads together aim at 180 ms).
static void BM_LoadRhythmAndSoundSets(benchmark::State &state)
{
    withPackagedDatabase(state, QStringLiteral("bench-rhythm-sound"), [&state](const QSqlDatabase &database) {
        TTaskResult result;
        // The sticking patterns look their time signatures up.
        if (!TTimeSigData::readDB(result, database)) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            return;
        }
        for (auto _ : state) {
            const bool ok = TSolfegeData::instance().readDB(result, database)
                && TDrumStyleData::instance().readDB(result, database)
                && TDrumStickingData::instance().readDB(result, database)
                && TGuitarSymbolData::instance().readDB(result, database)
                && TMidiDrumList::instance().readDB(result, database)
                && TMidiInstrumentList::instance().readDB(result, database)
                && TRhythmStyleData::instance().loadRhythmStyleData(result, database)
                && TPolyRhythmData::instance().readDB(result, database)
                && TSongFormData::instance().readDB(result, database);
            if (!ok) {
                state.SkipWithError(qPrintable(result.fullMessage()));
                break;
            }
            benchmark::DoNotOptimize(TSongFormData::instance().rowsRead);
        }
    });
}
BENCHMARK(BM_LoadRhythmAndSoundSets)->Unit(benchmark::kMillisecond);

// One modulation question's material: an example file read from the database and turned
// into its two parts in a start key.
static void BM_ModulationExample(benchmark::State &state)
{
    withPackagedDatabase(state, QStringLiteral("bench-modulation"), [&state](const QSqlDatabase &database) {
        const QList<TModulation> &modulations = TModulation::modulationNames();
        int question = 0;
        for (auto _ : state) {
            const TModulation &modulation = modulations.at(question % TModulation::count);
            TSMF smf;
            const QString error = modulation.load(smf, database, question % 24 + 1);
            if (!error.isEmpty()) {
                state.SkipWithError(qPrintable(error));
                break;
            }
            const TKey start = modulation.startKey(question % 5 - 2);
            TMidiPlayList upper;
            TMidiPlayList lower;
            modulation.buildPlayLists(smf, start, modulation.targetKey(start), upper, lower);
            benchmark::DoNotOptimize(upper.size() + lower.size());
            ++question;
        }
    });
}
BENCHMARK(BM_ModulationExample)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
