#include "content/music/interval.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int computations = 1'000'000;

// Every spelling in octaves 3 to 5 against every spelling in octaves 4 to 6, cycled.
std::vector<std::pair<TPitch, TPitch>> pitchPairs()
{
    std::vector<std::pair<TPitch, TPitch>> pairs;
    for (int first = 0; first < 35; ++first) {
        for (int second = 0; second < 35; ++second) {
            for (int octave = 3; octave <= 5; ++octave)
                pairs.emplace_back(TPitch(TNoteName(first), octave), TPitch(TNoteName(second), octave + 1));
        }
    }
    return pairs;
}

} // namespace

// Drills measure the interval between two spelled notes for every question and answer.
static void BM_IntervalBetween(benchmark::State &state)
{
    const auto pairs = pitchPairs();
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < computations; ++i) {
            const auto &[low, high] = pairs[i % pairs.size()];
            sum += intervalBetween(low.noteName, high.noteName, low.octave, high.octave, true);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * computations);
}
BENCHMARK(BM_IntervalBetween)->Unit(benchmark::kMillisecond);

// Generators spell the note at an interval from a start note.
static void BM_SpelledPitchAtInterval(benchmark::State &state)
{
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < computations; ++i) {
            const TPitch start(TNoteName(i % 35), 3 + i % 3);
            sum += spelledPitchAtInterval(start, i % TIntervalNameNS::NUM_INTERVALS, i % 2).midiNote();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * computations);
}
BENCHMARK(BM_SpelledPitchAtInterval)->Unit(benchmark::kMillisecond);

// Transposition by sound: the note at an interval found through its MIDI number.
static void BM_PitchAtInterval(benchmark::State &state)
{
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < computations; ++i) {
            const TPitch start(TNoteName(i % 35), 3 + i % 3);
            sum += pitchAtInterval(start, i % TIntervalNameNS::NUM_INTERVALS, i % 2).midiNote();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * computations);
}
BENCHMARK(BM_PitchAtInterval)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
