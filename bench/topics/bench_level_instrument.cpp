#include "topics/level_instrument/level_instrument.h"

#include "core/random/random.h"

#include <benchmark/benchmark.h>

namespace {

// A level of instruments whose key ranges all lie in C, so that asking for a key other
// than C draws the full number of tries and gives up.
TLevelInstrument levelInC(int instrumentCount, int rangesEach)
{
    TLevelInstrument level;
    for (int i = 1; i <= instrumentCount; ++i) {
        auto instrument = QSharedPointer<TInstrument>::create();
        instrument->number = i;
        for (int r = 0; r < rangesEach; ++r) {
            auto range = QSharedPointer<TInstrumentKeyRange>::create();
            range->number = i * 10 + r;
            range->instrumentNum = i;
            range->key = TKey(TTonalityNS::tonMajor, 0, true);
            range->instrument = instrument;
            instrument->keyRanges.append(range);
        }
        level.instruments.append(instrument);
    }
    return level;
}

void BM_ChooseOtherInstrumentAtTheLimit(benchmark::State &state)
{
    TRandom::seed(1);
    const TLevelInstrument level = levelInC(int(state.range(0)), 2);
    TInstrumentKeyRange excluded;
    excluded.key = TKey(TTonalityNS::tonMajor, 0, true);
    for (auto _ : state) {
        const QSharedPointer<TInstrumentKeyRange> chosen = level.chooseOtherInstrument(excluded);
        if (chosen)
            state.SkipWithError("an instrument in the excluded key was chosen");
        benchmark::DoNotOptimize(chosen);
    }
}

} // namespace

BENCHMARK(BM_ChooseOtherInstrumentAtTheLimit)->Arg(1)->Arg(12)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
