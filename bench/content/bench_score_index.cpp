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
        pwScoreSetUp(*built, kBars, 2);
        // I IV V I in every bar.
        const QString voices[4] = {QStringLiteral("E6 F6 D6 C6"), QStringLiteral("C6 C6 B5 G5"),
                                   QStringLiteral("G5 A5 G5 E5"), QStringLiteral("C4 F4 G4 C4")};
        const int numbers[4] = {1, 10, 13, 1};
        for (int bar = 0; bar < kBars; ++bar) {
            for (int v = 0; v < 4; ++v)
                pwVoiceSet(*built, v / 2, v % 2, bar, voices[v]);
            for (int beat = 0; beat < 4; ++beat)
                pwChordAdd(*built, bar, beat * kQuarterTicks, numbers[beat]);
        }
        pwLayOut(*built);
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
