// A ten-minute recording (600 s of mono 44.1 kHz, the recorder's default time limit) converted
// to MP3 the way the library drill form converts it before an upload: on a worker of the global
// thread pool while the GUI thread waits under the progress display, with the process held to
// two processors and the pool to two threads. Beside it, the lame command-line encoder on the
// same sound as a 16-bit WAV file at the same settings (constant 64 kbit/s, the library's
// default for mono at this rate, quality 4, and no ReplayGain analysis: the command line runs
// one by default, the library only when asked); that comparison is skipped when lame is not
// installed.
//
// The GUI thread's frame gap is the longest time between two ticks of a 16 ms timer on that
// thread while the conversion runs: what a user sees of the wait.
#include "bench_fixture.h"

#include "core/task_result.h"
#include "sound/media/raw_source.h"
#include "topics/generic_drill/recording_mp3.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

#include <sched.h>

namespace {

constexpr quint32 SampleRate = 44100;
constexpr int Seconds = 600;

QTemporaryDir *gFolder = nullptr;
int gProcessors = 0;

// A sung-like tone: a fundamental that glides slowly with two overtones and a little noise,
// so that the encoder has more to do than for a pure sine.
const QList<float> &recording()
{
    static const QList<float> samples = [] {
        QList<float> made(qsizetype(SampleRate) * Seconds);
        quint32 noise = 12345;
        double phase = 0.0;
        for (qsizetype i = 0; i < made.size(); ++i) {
            const double t = double(i) / SampleRate;
            phase += 2.0 * M_PI * (220.0 + 40.0 * std::sin(2.0 * M_PI * 0.2 * t)) / SampleRate;
            noise = noise * 1664525u + 1013904223u;
            const double hiss = (double(noise >> 8) / double(1 << 24) - 0.5) * 0.02;
            made[i] = float(0.4 * std::sin(phase) + 0.15 * std::sin(2.0 * phase) + 0.08 * std::sin(3.0 * phase) + hiss);
        }
        return made;
    }();
    return samples;
}

// The same sound as a 16-bit PCM WAV file for the command-line encoder.
bool writeWave(const QString &path)
{
    const QList<float> &samples = recording();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 dataBytes = quint32(samples.size() * 2);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << SampleRate << quint32(SampleRate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (const float sample : samples)
        out << qint16(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    return out.status() == QDataStream::Ok;
}

// Holds the process to the first two processors it may use; the number it is held to.
int holdToTwoProcessors()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return 0;
    cpu_set_t two;
    CPU_ZERO(&two);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    }
    return sched_setaffinity(0, sizeof(two), &two) == 0 ? taken : CPU_COUNT(&allowed);
}

void BM_ConvertRecording600sMono(benchmark::State &state)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    qint64 bytes = 0;
    double longestGapMs = 0.0;
    qint64 ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TRawSource source(recording(), SampleRate, 1);
        QBuffer output;
        QElapsedTimer sinceTick;
        double longest = 0.0;
        qint64 counted = 0;
        QTimer frame;
        frame.setInterval(16);
        QObject::connect(&frame, &QTimer::timeout, [&] {
            longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
            ++counted;
        });
        state.ResumeTiming();

        sinceTick.start();
        frame.start();
        TTaskResult result;
        const bool converted = convertRecordingToMp3(result, &source, output, &window);
        frame.stop();
        longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
        if (!converted) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            return;
        }
        bytes = output.data().size();
        longestGapMs = std::max(longestGapMs, longest);
        ticks = counted;
    }
    state.counters["mp3_bytes"] = double(bytes);
    state.counters["gui_longest_gap_ms"] = longestGapMs;
    state.counters["gui_ticks"] = double(ticks);
    state.counters["processors"] = double(gProcessors);
}

void BM_LameCommandLine600sMono(benchmark::State &state)
{
    const QString lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
    if (lame.isEmpty()) {
        state.SkipWithError("lame is not installed (package lame); the comparison is skipped");
        return;
    }
    const QString wave = gFolder->filePath(QStringLiteral("recording.wav"));
    const QString mp3 = gFolder->filePath(QStringLiteral("recording.mp3"));
    if (!QFile::exists(wave) && !writeWave(wave)) {
        state.SkipWithError("the WAV file could not be written");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.start(lame, {QStringLiteral("--quiet"), QStringLiteral("--noreplaygain"), QStringLiteral("-m"),
                             QStringLiteral("m"), QStringLiteral("-b"), QStringLiteral("64"), QStringLiteral("-q"),
                             QStringLiteral("4"), wave, mp3});
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            state.SkipWithError("lame failed");
            return;
        }
    }
    state.counters["mp3_bytes"] = double(QFile(mp3).size());
    state.counters["processors"] = double(gProcessors);
}

} // namespace

BENCHMARK(BM_ConvertRecording600sMono)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LameCommandLine600sMono)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    if (!isolateBenchProgramData(folder))
        return 1;
    gFolder = &folder;
    gProcessors = holdToTwoProcessors();
    QApplication app(argc, argv);
    QThreadPool::globalInstance()->setMaxThreadCount(2);
    QLoggingCategory::setFilterRules(QStringLiteral("kd.*.debug=false"));
    recording();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
