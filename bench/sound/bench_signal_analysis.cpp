// The analysers' block costs: the pitch engine on a voiced block (a sawtooth), a block under
// the level gate and a block of white noise (every divisor pass runs), a minute of sung-like
// notes end to end, and the rhythm analyser's block; aubiopitch (yinfft, 4096/2048) and
// aubioonset (2048/512) run on the same minute as peers, timed as whole processes.
#include "sound/analysis/pitch_analyser.h"
#include "sound/analysis/rhythm_analyser.h"
#include "sound/media/wave_source.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

constexpr int Rate = 44100;

// The phase runs from 0 up to 1 in each period, which maps to -amplitude up to just below
// +amplitude. At 220 Hz a period is about 200.5 samples. The offset is the index of the first
// sample in a longer signal, so a piece can be made with the phase it would have there.
TWaveMono sawtooth(int count, double hz, float amplitude, int offset = 0)
{
    TWaveMono samples(count);
    for (int i = 0; i < count; ++i) {
        const double phase = std::fmod((i + offset) * hz / Rate, 1.0);
        samples[i] = amplitude * float(2 * phase - 1);
    }
    return samples;
}

TWaveMono whiteNoise(int count)
{
    // The fixed seed gives the same noise in each run, which keeps timings comparable.
    std::mt19937 generator(7);
    std::uniform_real_distribution<float> uniform(-0.3f, 0.3f);
    TWaveMono samples(count);
    for (float &x : samples)
        x = uniform(generator);
    return samples;
}

// A minute of notes, half a second each, walking a scale up and down from 48 to 72.
const TWaveMono &minuteOfNotes()
{
    // Built on the first call and shared from then on. Callers that ask for it before their timed
    // loop keep its making out of the measurement.
    static const TWaveMono samples = [] {
        TWaveMono all;
        const int steps[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24};
        for (int i = 0; i < 120; ++i) {
            // The index climbs and falls with a period of 28 notes: i = 13 gives 13, i = 14 gives
            // the top step 14, i = 15 gives 13 again, and i = 28 starts over at 0.
            const int index = i % 28 < 14 ? i % 28 : 28 - i % 28;
            // Equal temperament around note 69 at 440 Hz: note 48 comes out near 130.8 Hz and note
            // 72 near 523.3 Hz.
            const double hz = 440.0 * std::pow(2.0, (48 + steps[index] - 69) / 12.0);
            all += sawtooth(Rate / 2, hz, 0.3f, int(all.size()));
        }
        return all;
    }();
    return samples;
}

QString minuteFile()
{
    // Static, so the folder and the file in it last until the program exits. The second peer
    // benchmark finds the file there and does not write it again.
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("minute.wav"));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    writeWaveFile(minuteOfNotes(), &file, Rate);
    return path;
}

// Feeds one block over and over while start moves on by 2048, as it would for half-overlapping
// blocks of a stream. The handler is started once and keeps its state from one iteration to the
// next.
void analyseBlocks(benchmark::State &state, const TWaveMono &block)
{
    CPitchEventHandler handler;
    handler.start(Rate);
    int start = 0;
    for (auto _ : state) {
        handler.analyseBlock(block, start);
        start += 2048;
        benchmark::DoNotOptimize(handler.note());
    }
    state.SetItemsProcessed(state.iterations());
}

// The first argument is the program, the rest its options; the input file is added at the end. The
// file is made before the loop, so writing it is not timed. Dividing by blocks turns the time of a
// whole process, its start included, into a cost per hop that can be set beside the block
// benchmarks.
void runPeer(benchmark::State &state, const QStringList &arguments, double blocks)
{
    const QString file = minuteFile();
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess peer;
        peer.start(arguments.constFirst(), arguments.mid(1) << QStringLiteral("-i") << file);
        // waitForFinished also returns false when the program could not be started, so a missing
        // tool ends here too.
        if (!peer.waitForFinished(120000) || peer.exitCode() != 0) {
            state.SkipWithError("the aubio peer did not run (package aubio-tools)");
            return;
        }
        seconds += double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    state.counters["ms_per_block"] = seconds * 1000 / double(state.iterations()) / blocks;
}

} // namespace

static void BM_AnalyseBlockVoiced(benchmark::State &state)
{
    analyseBlocks(state, sawtooth(4096, 220, 0.3f));
}
BENCHMARK(BM_AnalyseBlockVoiced)->Unit(benchmark::kMillisecond);

static void BM_AnalyseBlockUnderTheGate(benchmark::State &state)
{
    // The same wave as the voiced case at a sixtieth of its amplitude, so the two differ in level
    // alone.
    analyseBlocks(state, sawtooth(4096, 220, 0.005f));
}
BENCHMARK(BM_AnalyseBlockUnderTheGate)->Unit(benchmark::kMillisecond);

static void BM_AnalyseBlockNoise(benchmark::State &state)
{
    analyseBlocks(state, whiteNoise(4096));
}
BENCHMARK(BM_AnalyseBlockNoise)->Unit(benchmark::kMillisecond);

static void BM_PitchMinuteEndToEnd(benchmark::State &state)
{
    const TWaveMono &samples = minuteOfNotes();
    for (auto _ : state) {
        // Source and analyser are made anew for each pass, so no pass starts with state left by
        // the one before.
        TWaveBufferSignalling source;
        CPitchAnalyser analyser;
        analyser.connectTo(&source);
        int notes = 0;
        QObject::connect(&analyser, &CPitchAnalyser::noteChanged, [&notes] { ++notes; });
        Q_EMIT source.bufferingStarted(Rate, 4096, 4096);
        // Blocks follow each other without overlap. The minute has 2,646,000 samples, which gives
        // 645 full blocks; the last 4,080 samples are not sent.
        for (qsizetype start = 0; start + 4096 <= samples.size(); start += 4096)
            Q_EMIT source.bufferOut(samples.mid(start, 4096), start);
        Q_EMIT source.bufferingFinished();
        benchmark::DoNotOptimize(notes);
    }
}
BENCHMARK(BM_PitchMinuteEndToEnd)->Unit(benchmark::kMillisecond);

static void BM_AubioPitchMinute(benchmark::State &state)
{
    runPeer(state, {QStringLiteral("aubiopitch"), QStringLiteral("-p"), QStringLiteral("yinfft"), QStringLiteral("-B"),
                    QStringLiteral("4096"), QStringLiteral("-H"), QStringLiteral("2048")},
            double(minuteOfNotes().size()) / 2048);
}
// UseManualTime makes the benchmark report what runPeer passes to SetIterationTime.
BENCHMARK(BM_AubioPitchMinute)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_RhythmBlock(benchmark::State &state)
{
    CRhythmAnalyser analyser;
    analyser.onBufferingStarted(Rate, 2048, 512);
    const TWaveMono &samples = minuteOfNotes();
    qsizetype start = 0;
    for (auto _ : state) {
        const TFloat32Vect block = samples.mid(start, 2048);
        // The method is called by name through the meta-object system, so the name and the
        // argument types must match its declaration. The direct connection runs it on this thread
        // before invokeMethod returns, which puts its work inside the timing.
        QMetaObject::invokeMethod(&analyser, "processBuffer", Qt::DirectConnection, Q_ARG(TFloat32Vect, block),
                                  Q_ARG(Int32, Int32(start)));
        // The remainder keeps start + 2048 within the samples, so a block is never cut short.
        // After 2,643,456 the next start is 16, so a second round hears slightly shifted blocks.
        start = (start + 512) % (samples.size() - 2048);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RhythmBlock)->Unit(benchmark::kMicrosecond);

static void BM_AubioOnsetMinute(benchmark::State &state)
{
    runPeer(state, {QStringLiteral("aubioonset"), QStringLiteral("-B"), QStringLiteral("2048"), QStringLiteral("-H"),
                    QStringLiteral("512")},
            double(minuteOfNotes().size()) / 512);
}
BENCHMARK(BM_AubioOnsetMinute)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
