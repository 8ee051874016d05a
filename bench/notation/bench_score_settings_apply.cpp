#include "notation_bench_main.h"

#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Parts = 2;
constexpr int FourFour = 8;
constexpr int ThreeFour = 7;
constexpr int Crotchet = 2400;

// Two parts of quarters, broken into lines of a 1280-pixel window.
std::unique_ptr<TNotationScore> scoreMake(int bars)
{
    auto score = std::make_unique<TNotationScore>();
    score->scaleFactor = 1.0;
    score->zoom = 100;
    score->viewportWidth = 1280;
    score->viewportHeight = 800;
    for (int j = 0; j < Parts; ++j)
        score->PartAdd(-1);
    for (int i = 0; i < bars; ++i)
        score->BarAdd(-1);
    score->PartsMeasuresEqualize();
    for (int j = 0; j < Parts; ++j) {
        for (int i = 0; i < bars; ++i)
            score->Part(j)->MeasureAt(i)->VoicePlayStringLoad(QStringLiteral("L4 C D E F"), 0, 0, 1);
    }
    int height = 0;
    int width = 0;
    score->Layout(height, width);
    return score;
}

// What closing the score settings dialog applies to a score of range(0) full bars: the
// time signature switched between 4/4 and 3/4, an anacrusis put in or taken out, and one
// bar more or fewer, with the layout of the whole score that follows.
void BM_SettingsApply(benchmark::State &state)
{
    const int bars = int(state.range(0));
    const auto score = scoreMake(bars);
    bool changed = false;
    for (auto _ : state) {
        changed = !changed;
        const int previous = score->anacrusisLength;
        score->defaultMeter = changed ? ThreeFour : FourFour;
        score->anacrusisLength = changed ? Crotchet : 0;
        score->SettingsApply(changed ? bars + 1 : bars, previous, false, false, false);
        if (score->BarCountFull() != (changed ? bars + 1 : bars)) {
            state.SkipWithError("the bars were not rebuilt");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SettingsApply)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return notationBenchmarksRun(argc, argv);
}
