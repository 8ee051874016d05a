/*
 * Times three ways of working the chord entry controls with real widgets: switching a filled
 * palette between major and minor, filling the jazz palette, and clicking chords into a score. The
 * two figured benchmarks share data that harmonyLoaded() reads into process-wide objects, while
 * the jazz one fills the shared chord list itself and empties it afterwards. Set-up stays outside
 * the timed loops, and main() creates the application object before a benchmark builds a widget.
 */
#include "../content/packaged_bench_database.h"

#include "content/harmony/har_data.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "content/theory_reference/chord_data.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/controls/chopro_combos.h"
#include "notation/controls/chopro_palettes.h"
#include "notation/controls/jazz_chord_buttons.h"
#include "notation/controls/notation_controller.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "widget/skin/skinning.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

#include <benchmark/benchmark.h>

// The chord entry controls over the supplied harmony data (targets: a tonality switch of
// the figured palette with a 59-chord button page, and the jazz palette's set-up over a
// 300-chord library, under 30 ms each; one chord choice on a 16-bar, 2-part score with
// relayout and repaint under 16 ms).

namespace {

// Google Benchmark may call a benchmark function several times while it settles the iteration
// count, so the data is read once per process. False means the state is already marked as skipped
// and the caller must return at once; the flag stays unset, so the next call tries again.
bool harmonyLoaded(benchmark::State &state)
{
    static bool loaded = false;
    static QTemporaryDir temp;
    if (loaded)
        return true;
    QString error;
    QSqlDatabase database = openPackagedBenchDatabase(temp, QStringLiteral("bench-chord-entry"), error);
    TTaskResult result;
    if (!database.isOpen() || !TTimeSigData::readDB(result, database)
        || !TTonalityData::instance().readDB(result, database)) {
        state.SkipWithError(error.isEmpty() ? "the packaged database does not read" : qPrintable(error));
        return false;
    }
    QStringList errors;
    THarData::instance().loadHarmonyData(database, errors);
    if (!errors.isEmpty()) {
        state.SkipWithError(qPrintable(errors.first()));
        return false;
    }
    loaded = true;
    return true;
}

// The longest allowed list whose major key table stays below the button-page limit.
QList<int> fiftyNineChords(const TChordLabelOptions &options)
{
    QList<int> all;
    for (const THar_DBChord *chord : THarData::instance().chords)
        all << chord->chordNum;
    QList<int> allowed;
    // Grows the list in library order and rebuilds the whole map after each number. The limit
    // counts symbols, not chords: if a number takes the map from 58 to 61, it is dropped and the
    // search ends at 58. A library that never passes 59 is returned whole.
    for (const int number : all) {
        allowed << number;
        THar_SymbolMap map;
        map.build(allowed, options, false, true);
        if (map.chordToSymbol.size() > 59) {
            allowed.removeLast();
            break;
        }
    }
    return allowed;
}

} // namespace

static void BM_FiguredPaletteTonality(benchmark::State &state)
{
    if (!harmonyLoaded(state))
        return;
    QWidget host;
    host.resize(3000, 600);
    auto *palette = new TChoProCombos(&host);
    palette->setAllowButtons(true);
    TChordLabelOptions options;
    options.figuredSystem = FiguredSystemNS::FiguredSystem::V64;
    const QList<int> allowed = fiftyNineChords(options);
    // Both tables are built here, so the loop times the switch alone.
    palette->buildKeyTable(allowed, options, false, true);
    palette->buildKeyTable(allowed, options, true, true);
    host.show();
    bool minor = false;
    for (auto _ : state) {
        palette->setTonality(minor);
        // Passes ask for major, minor, major and so on, so none repeats the tonality of the pass
        // before.
        minor = !minor;
    }
    state.counters["chords"] = double(palette->currentTable().chordToSymbol.size());
    state.counters["buttonsWidth"] = palette->buttonsWidth();
}
BENCHMARK(BM_FiguredPaletteTonality)->Unit(benchmark::kMillisecond);

static void BM_JazzPaletteSetup(benchmark::State &state)
{
    const QSharedPointer<TChordData> data = TChordData::instance();
    data->chords.clear();
    data->setJazzExtensionNames({{1, QStringLiteral("7")}, {2, QStringLiteral("9")}, {5, QStringLiteral("Maj7")}});
    for (int n = 1; n <= 300; ++n) {
        auto chord = QSharedPointer<TChord>::create();
        chord->chordNum = n;
        // Spreads the chords over five tonalities, four groups and extensions 0 to 2. For n = 7
        // that gives tonality 3, extension 2 and group 4; for n = 6 the extension is 0. The
        // pattern repeats every 60 numbers, five times in all.
        chord->jazzTonality = 1 + n % 5;
        chord->jazzExtension = n % 3 == 0 ? 0 : 1 + n % 2;
        chord->jazzUiGroup = 1 + n % 4;
        auto symbol = QSharedPointer<TChordSymbol>::create();
        symbol->chordNum = n;
        symbol->symbolNum = n;
        symbol->symbol = QStringLiteral("C%1").arg(n);
        chord->symbols.append(symbol);
        data->chords.append(chord);
    }
    TJazChoProButtons palette;
    palette.show();
    for (auto _ : state)
        palette.setupChords({});
    data->chords.clear();
}
BENCHMARK(BM_JazzPaletteSetup)->Unit(benchmark::kMillisecond);

static void BM_FiguredChordChoices(benchmark::State &state)
{
    if (!harmonyLoaded(state))
        return;
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *notation = new TNotation(&form);
    auto *palettes = new TChoProPalettes(&form);
    layout->addWidget(notation, 1);
    layout->addWidget(palettes);
    for (int p = 0; p < 2; ++p) {
        TNotationPart *part = notation->PartAdd(-1);
        for (int b = 0; b < 16; ++b)
            part->Measure(b);
    }
    notation->PartsMeasuresEqualize();
    notation->chordLabelOptions.figuredSystem = FiguredSystemNS::FiguredSystem::V64;
    const int row = notation->ChordRowSelect(false);
    for (int b = 0; b < 16; ++b) {
        for (int half = 0; half < 2; ++half) {
            auto *chord = new TNotationBarChord;
            chord->barIndex = b;
            chord->offset = half * 4800;
            chord->row = row;
            chord->EditorCreate(notation->InnerWidget(), notation);
            notation->BarAt(b)->WidgetInsert(chord);
        }
    }
    // Declared after the form, so it is destroyed first, while the score and palettes it uses
    // still exist.
    TNotationController controller(notation);
    controller.setChoProPalettes(palettes);
    form.resize(1600, 900);
    form.show();
    PrepareFiguredParams params;
    params.majorChords = {1, 2, 3, 10, 13, 30};
    params.minorChords = params.majorChords;
    const int numbers[] = {1, 10, 13, 30, 2, 3};
    int choices = 0;
    for (auto _ : state) {
        // Restoring the options and handling the events they cause is untimed, so that leftover
        // work does not count towards the first choice.
        state.PauseTiming();
        controller.setOptions(params);
        QApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < 32; ++i) {
            Q_EMIT palettes->figuredPalette->chordClicked(numbers[i % 6], true);
            // Without this after each click, Qt could merge the repaints of several choices into
            // one.
            QApplication::processEvents();
            ++choices;
        }
    }
    // An inverted rate gives seconds per choice: 10 iterations make 320 choices, and 3.2 s over
    // them reads as 10 ms.
    state.counters["perChoice"] = benchmark::Counter(double(choices), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FiguredChordChoices)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TSkinning::buildColorTable(2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
