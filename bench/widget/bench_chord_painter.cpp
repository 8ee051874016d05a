/*
 * Times chord symbols in two ways: measuring a long run of mixed texts without a paint target, and
 * repainting an open combo popup that lists them. Both draw on one shared text list, built on
 * first use. The entry point loads the notation fonts and builds the colour table before any
 * benchmark runs, since both need the application object and the drawing needs them.
 */
#include "notation/fonts/notation_fonts.h"
#include "widget/chord/chord_combo.h"
#include "widget/chord/chord_painter.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

// Chord widgets measure their symbol on every chord change and draw it in every paint
// event, with nothing cached per text; a chord editor lists dozens of them at once.

namespace {

constexpr int textCount = 10000;

// Jazz and Roman-numeral texts of every kind the painter lays out.
const QList<QPair<bool, QString>> &mixedTexts()
{
    // Built once by the lambda on the first call; later calls return the same list, so its cost
    // falls outside the timed loops that fetch it beforehand.
    static const QList<QPair<bool, QString>> texts = [] {
        const QList<QPair<bool, QString>> kinds{
            {true, QStringLiteral("C|Maj!7|/E")},       {true, QStringLiteral("F#|min!7(b5)|")},
            {true, QStringLiteral("Bb|7(#5 #11)|/Ab")}, {true, QStringLiteral("Eb|T!9")},
            {true, QStringLiteral("G|K")},              {true, QStringLiteral("A|J!7|/C")},
            {false, QStringLiteral("V|6|5/V")},         {false, QStringLiteral("bb:IV|6|4")},
            {false, QString::fromUtf8("vii|ø|6|5")},    {false, QStringLiteral("I|(5|3)")},
            {false, QStringLiteral("Cad|6|4")},         {false, QStringLiteral("SubV|7")},
            {false, QStringLiteral("V|#3")},            {false, QStringLiteral("C:bIII")}};
        QList<QPair<bool, QString>> all;
        all.reserve(textCount);
        // Cycles through the 14 kinds: 10,000 texts are 714 full rounds plus the first four kinds
        // once more.
        for (int i = 0; i < textCount; ++i)
            all.append(kinds.at(i % kinds.size()));
        return all;
    }();
    return texts;
}

void BM_MeasureMixedChordTexts(benchmark::State &state)
{
    const QList<QPair<bool, QString>> &texts = mixedTexts();
    for (auto _ : state) {
        int total = 0;
        for (const auto &[jazz, text] : texts) {
            // A new painter for each text, so no state carries over from the previous measurement.
            TChordPainter measuring;
            total += measuring.paintChord(jazz, text, false, QRect(), false, Qt::black, 1.0).width();
        }
        // Using the summed widths keeps the compiler from dropping the measuring as unused work.
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * textCount);
    // Seconds per measurement, printed with its prefix ("3.0us").
    state.counters["per_text"] =
        benchmark::Counter(double(state.iterations()) * textCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MeasureMixedChordTexts)->Unit(benchmark::kMillisecond);

void BM_RepaintChordComboPopup(benchmark::State &state)
{
    // Set before the combo exists, so that it is built and shown at the simulated value; the reset
    // at the end keeps it from reaching later benchmarks.
    setSimulatedDpi(192);
    TChordCombo combo;
    // Rows 9, 19, 29 and 39 become separators, leaving 36 text rows. Index 6 + i % 8 runs from 6
    // to 13, exactly the eight non-jazz kinds at the start of the mixed list.
    for (int i = 0; i < 40; ++i) {
        if (i % 10 == 9)
            combo.insertSeparator(combo.count());
        else
            combo.addItem(mixedTexts().at(6 + i % 8).second);
    }
    combo.show();
    combo.showPopup();
    QWidget *viewport = combo.view()->viewport();
    // Lets the pending show, layout and first paint events finish before timing starts.
    QCoreApplication::processEvents();
    for (auto _ : state)
        viewport->repaint();
    combo.hidePopup();
    setSimulatedDpi(0);
}
BENCHMARK(BM_RepaintChordComboPopup)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    notationFontsLoad();
    TSkinning::buildColorTable(0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
