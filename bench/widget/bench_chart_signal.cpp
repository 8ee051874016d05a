// Repainting a 1,200 x 300 waveform chart from its image cache (target: at most 1 ms),
// beside rendering the waveform anew for the same size.
#include "core/task_result.h"
#include "sound/analysis/wave_envelope.h"
#include "sound/media/raw_source.h"
#include "widget/sound/chart_signal.h"

#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Builds a 1,200-column envelope, one column for each pixel of the chart's width, from one minute
// of synthetic sound.
TWaveEnvelope minuteEnvelope()
{
    // 44,100 samples a second for 60 seconds make 2,646,000 mono samples.
    QList<float> samples(44100 * 60);
    // The slow sine swells from silence to 0.8 at the middle and back; the fast one advances 0.06
    // radians a sample, about 421 Hz.
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = float(0.8 * std::sin(M_PI * double(i) / double(samples.size())) * std::sin(double(i) * 0.06));
    TRawSource source(samples, 44100, 1);
    TWaveEnvelope envelope(1200);
    envelope.computeFromSource(source, true);
    return envelope;
}

// Every iteration runs the chart's whole paint event into the same target.
void BM_ChartRepaintFromCache(benchmark::State &state)
{
    TChartSignal chart;
    chart.resize(1200, 300);
    chart.setEnvelope(minuteEnvelope());
    QImage target(chart.size(), QImage::Format_ARGB32_Premultiplied);
    // This untimed render fills the image cache, so the key taken next belongs to the image the
    // loop should reuse.
    chart.render(&target);
    const qint64 cached = chart.image().cacheKey();
    for (auto _ : state)
        chart.render(&target);
    // A QImage gets a new cache key when its contents change, so a different key means the loop
    // timed rendering rather than repainting.
    if (chart.image().cacheKey() != cached)
        state.SkipWithError("the image was rendered again");
}

void BM_ChartRenderNew(benchmark::State &state)
{
    TChartSignal chart;
    chart.resize(1200, 300);
    // Computed once outside the loop, so the analysis of the samples is not timed.
    const TWaveEnvelope envelope = minuteEnvelope();
    QImage target(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Setting the envelope again before each render is what makes the chart draw its waveform
        // anew.
        chart.setEnvelope(envelope);
        chart.render(&target);
    }
}

} // namespace

BENCHMARK(BM_ChartRepaintFromCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChartRenderNew)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
