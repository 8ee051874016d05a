#include "sound/audio/tone_gen.h"
#include "sound/wave/wave_system_null.h"

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

// The tone of the absolute pitch panel made afresh: half a second at 44.1 kHz of a sine at
// volume 40 with the panel's envelope. Target: at most 5 ms a tone.
static void BM_ToneGenRebuildHalfSecond(benchmark::State &state)
{
    TWaveSystemNull system({}, {QStringLiteral("Speakers")});
    TToneGen gen(nullptr, &system);
    gen.setShowMessages(false);
    gen.setOutputDevice(0);
    gen.setEnvelope(5, 5, 5, 50, 5);
    gen.setEnvelopeEnabled(true);
    gen.setDurationMs(500);
    gen.setTuningA(440.0f);
    gen.setPartial(0, false, 69.0f, 100, TToneGen::Sine);
    gen.setVolume(40);
    for (auto _ : state) {
        gen.rebuild();
        benchmark::DoNotOptimize(gen.samples().constData());
    }
    if (gen.samples().size() != 22050)
        state.SkipWithError("not half a second of samples");
}
BENCHMARK(BM_ToneGenRebuildHalfSecond)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
