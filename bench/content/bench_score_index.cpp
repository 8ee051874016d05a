// The cross-index of a laid-out four-part answer of 128 chords (32 bars of four quarter
// chords on two staves, two voices each). Target: under 2 ms per index.

#include "../../tests/content/part_writing/model/part_writing_scores.h"

#include "content/part_writing/model/score_index.h"

#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kBars = 32;

TNotationScore *fourPartScore()
{
    static TNotationScore *score = [] {
        auto *built = new TNotationScore;
        pwCadenceScore(*built, kBars);
        return built;
    }();
    return score;
}

void BM_ScoreIndex(benchmark::State &state)
{
    TNotationScore *score = fourPartScore();
    for (auto _ : state) {
        const TPartWriting::ScoreIndex index(score);
        benchmark::DoNotOptimize(index.barChordNotes.size());
    }
    const TPartWriting::ScoreIndex index(score);
    state.counters["chords"] = double(index.barChords.size());
    state.counters["notes"] = double(index.allNotationNotes.size());
}
BENCHMARK(BM_ScoreIndex)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
