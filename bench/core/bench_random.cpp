#include "core/random/random.h"

#include <benchmark/benchmark.h>

// Question generation draws many small uniform numbers; ten million of them set the pace.
static void BM_RandomInt(benchmark::State &state)
{
    constexpr int draws = 10'000'000;
    TRandom::seed(12345);
    for (auto _ : state) {
        qint64 sum = 0;
        for (int i = 0; i < draws; ++i)
            sum += TRandom::randomInt(100);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * draws);
}
BENCHMARK(BM_RandomInt)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
