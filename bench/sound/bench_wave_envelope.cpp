// The envelope of ten minutes of stereo 44.1 kHz WAV at 4,000 points (target: at most
// 1.5 s), beside sox reading the same file for its statistics ("sox file -n stat"), which
// also decodes every frame once. The file is made once per run by sox in a temporary folder.
#include "core/task_result.h"
#include "sound/analysis/wave_envelope.h"
#include "sound/media/wave_source.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Set in main before the benchmarks run; both read the file at this path.
QString gWavePath;

void BM_Envelope10MinutesStereo4000Points(benchmark::State &state)
{
    float maxValue = 0;
    for (auto _ : state) {
        // File, source and envelope are made afresh in each iteration, so their setup counts in
        // the time as well as the reading.
        QFile file(gWavePath);
        TWaveSource source(&file);
        TWaveEnvelope envelope(4000);
        envelope.computeFromSource(source, true);
        maxValue = envelope.maxValue();
        benchmark::DoNotOptimize(envelope.upperPeaks().constData());
    }
    state.counters["max"] = maxValue;
}

void BM_SoxStatSameFile(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess sox;
        // sox prints its statistics on standard error; merging the channels collects them in the
        // process object instead of on the console.
        sox.setProcessChannelMode(QProcess::MergedChannels);
        sox.start(QStringLiteral("sox"), {gWavePath, QStringLiteral("-n"), QStringLiteral("stat")});
        // -1 waits without a time limit. A sox that could not be started also gives false here.
        if (!sox.waitForFinished(-1) || sox.exitCode() != 0) {
            state.SkipWithError("sox failed");
            return;
        }
    }
}

} // namespace

// Three passes are set for both benchmarks, in place of a count chosen by the library.
BENCHMARK(BM_Envelope10MinutesStereo4000Points)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SoxStatSameFile)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("kd.*.debug=false"));
    // Lives until main returns, so the file outlasts the benchmarks and is then removed with the
    // folder, also on the early returns.
    QTemporaryDir folder;
    gWavePath = folder.filePath(QStringLiteral("long.wav"));
    // 600 seconds of two sines, one for each channel, at 16 bits: 26,460,000 frames, or 6,615 for
    // each of the 4,000 points. A sox that is missing or crashes gives a negative result, which
    // ends the program like any other failure.
    if (QProcess::execute(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                                                 QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-b"),
                                                 QStringLiteral("16"), gWavePath, QStringLiteral("synth"),
                                                 QStringLiteral("600"), QStringLiteral("sine"), QStringLiteral("440"),
                                                 QStringLiteral("sine"), QStringLiteral("660"), QStringLiteral("gain"),
                                                 QStringLiteral("-6")})
        != 0)
        return 1;
    benchmark::Initialize(&argc, argv);
    // Initialize takes out the options it knows; whatever is left is reported and stops the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
