// From the microphone to the MIDI hub's noteOn for a sung note: the note (the synthesizer's
// "Voice Oohs", after a second of quiet) comes in on the null microphone at the pace of
// the real clock, through the audio system and the hub's analyser threads. The delay is
// split into the block delay (how much of the note the pitch analyser must have before it
// reports it, found by feeding it block by block) and the processing beyond it, whose
// target is 30 ms. Both count from the note-on; the voice's fade-in (attack_ms, until the
// note is audible) is part of the block delay. aubionotes, run on the same audio as a WAV
// file, is logged beside it.
#include "sound/analysis/pitch_analyser.h"
#include "sound/audio/audio_system.h"
#include "sound/media/wave_source.h"
#include "sound/midi/devices/midi_output_fluidsynth.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/midi/hub/midi_hub.h"
#include "sound/wave/wave_buffer_signalling.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_input_null.h"
#include "sound/wave/wave_system_null.h"

#include "core/resources/search_paths.h"

#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QtEndian>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <optional>

namespace {

constexpr int Rate = 44100;
constexpr int SungNote = 57; // A below middle C
constexpr double OnsetSeconds = 1.0;
constexpr qint64 OnsetSample = qint64(OnsetSeconds * Rate);
// The wait for the noteOn ends in a miss once the pitch analyser has gone this far past the
// note's start (six times its block delay) without reporting it, however slowly the machine
// runs; and in a stop when the chain has not got there after this long on the wall clock, far
// beyond the 1.7 s an iteration takes at a load of 40 on one core. A chain held up on the
// way is said in the log when the note has not come after HeldUpSeconds.
constexpr int MissAfterMs = 3000;
constexpr int StopSeconds = 30;
constexpr int HeldUpSeconds = 5;

// Mono at 44.1 kHz; empty when the synthesizer cannot open.
const TWaveMono &sungNote()
{
    static const TWaveMono samples = [] {
        setupSearchPaths();
        TMidiOutputFluidsynth synth(QStringLiteral("synth"), TSynthesizerSettings());
        TWaveMono mono;
        if (!synth.openOffline().isEmpty() || synth.sampleRate() != Rate)
            return mono;
        const auto renderUntil = [&](double seconds) {
            const int frames = int(seconds * Rate) - int(mono.size());
            const QList<float> stereo = synth.renderStereo(frames);
            for (qsizetype i = 0; i + 1 < stereo.size(); i += 2)
                mono.append((stereo.at(i) + stereo.at(i + 1)) / 2);
        };
        synth.sendShortMessage(0xC0u | 53u << 8);
        renderUntil(OnsetSeconds);
        synth.sendShortMessage(0x90u | quint32(SungNote) << 8 | 100u << 16);
        renderUntil(OnsetSeconds + 1.0);
        synth.sendShortMessage(0x80u | quint32(SungNote) << 8);
        renderUntil(OnsetSeconds + 1.5);
        return mono;
    }();
    return samples;
}

// Samples of the note that the analyser has been given when it reports the note, fed
// 2,048 at a time as a microphone delivers them; empty when it never does.
std::optional<qint64> samplesBeforeReport(const TWaveMono &samples)
{
    TWaveBufferSignalling source;
    CPitchAnalyser analyser;
    analyser.connectTo(&source);
    qint64 delivered = 0;
    std::optional<qint64> reported;
    QObject::connect(&analyser, &CPitchAnalyser::noteChanged, [&](int, int note, bool on) {
        if (on && !reported && std::abs(note - SungNote) <= 1)
            reported = delivered - OnsetSample;
    });
    constexpr int Block = 2048;
    Q_EMIT source.bufferingStarted(Rate, Block, Block);
    for (qsizetype start = 0; start + Block <= samples.size() && !reported; start += Block) {
        delivered = start + Block;
        Q_EMIT source.bufferOut(samples.mid(start, Block), start);
    }
    Q_EMIT source.bufferingFinished();
    return reported;
}

// Where the note becomes audible: the first 10 ms window after the note-on whose peak
// reaches a tenth of the note's peak. The voice fades in, so this lies well after it.
qint64 audibleOnset(const TWaveMono &samples)
{
    float peak = 0;
    for (qsizetype i = OnsetSample; i < samples.size(); ++i)
        peak = std::max(peak, std::abs(samples.at(i)));
    constexpr int Window = Rate / 100;
    for (qsizetype start = OnsetSample; start + Window <= samples.size(); start += Window) {
        for (qsizetype i = start; i < start + Window; ++i) {
            if (std::abs(samples.at(i)) >= peak / 10)
                return start;
        }
    }
    return OnsetSample;
}

QString wavFile(const TWaveMono &samples)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sung.wav"));
    QFile file(path);
    writeWaveFile(samples, &file, Rate);
    return path;
}

} // namespace

static void BM_MicrophoneToNoteOn(benchmark::State &state)
{
    const TWaveMono &samples = sungNote();
    if (samples.isEmpty()) {
        state.SkipWithError("the synthesizer cannot render");
        return;
    }
    const std::optional<qint64> blockSamples = samplesBeforeReport(samples);
    if (!blockSamples) {
        state.SkipWithError("the pitch analyser does not report the sung note");
        return;
    }
    const double blockDelayMs = double(*blockSamples) * 1000 / Rate;

    TSteadyWaveClock clock;
    TWaveSystemNull wave({QStringLiteral("Microphone")}, {}, &clock);
    TMidiSystem::install(new TMidiSystemNull({}, {}));
    TAudioSystem *audio = TAudioSystem::instance();
    audio->setWaveSystem(&wave);
    audio->settings() = TAudioSettings();
    audio->settings().midiOutput = false;
    audio->settings().midiInput = false;
    auto *hub = new TMidiHub;
    audio->setMidiHub(hub);
    audio->openMidiDevices(nullptr);

    double totalDelay = 0;
    double worstDelay = 0;
    for (auto _ : state) {
        auto *input = static_cast<TWaveInputNull *>(wave.inputs().first());
        input->setGenerator([&samples](qint64 index) { return index < samples.size() ? samples.at(index) : 0.0f; });
        QEventLoop loop;
        qint64 heardAt = -1;
        // How far the chain has got: the samples the microphone has sent (counted in its
        // capture thread) and the time of the last block the pitch analyser has measured.
        std::atomic<qint64> deliveredSamples = 0;
        int analysedMs = 0;
        const auto progress = [&] {
            return QStringLiteral("the microphone has sent %1 ms of the recording and the pitch analyser has measured "
                                  "%2 ms (the note starts at %3 ms)")
                .arg(deliveredSamples.load() * 1000 / Rate)
                .arg(analysedMs)
                .arg(OnsetSeconds * 1000);
        };
        const QMetaObject::Connection connections[] = {
            QObject::connect(hub, &TMidiHub::noteOn, &loop,
                             [&] {
                                 if (heardAt < 0)
                                     heardAt = clock.nanoseconds();
                                 loop.quit();
                             }),
            QObject::connect(hub, &TMidiHub::waveSoundDetected, &loop,
                             [&](int msecSinceStarted, Float32, Float32) {
                                 analysedMs = msecSinceStarted;
                                 if (analysedMs >= OnsetSeconds * 1000 + MissAfterMs)
                                     loop.quit();
                             }),
            QObject::connect(
                input, &TWaveInput::bufferOut, &loop,
                [&deliveredSamples](const TWaveMono &block, int64_t) { deliveredSamples += block.size(); },
                Qt::DirectConnection),
        };
        QTimer::singleShot(StopSeconds * 1000, &loop, &QEventLoop::quit);
        QTimer::singleShot(HeldUpSeconds * 1000, &loop, [&] {
            qInfo().noquote() << QStringLiteral("bench_mic_to_note_on: no noteOn %1 s after the start: %2; waiting on")
                                     .arg(HeldUpSeconds)
                                     .arg(progress());
        });
        if (!audio->openMicrophone(nullptr, false)) {
            state.SkipWithError("the null microphone does not open");
            break;
        }
        const qint64 startedAt = clock.nanoseconds();
        audio->startWaveRecording(false);
        loop.exec();
        for (const QMetaObject::Connection &connection : connections)
            QObject::disconnect(connection);
        audio->stopWaveInRecording(false);
        if (heardAt < 0) {
            state.SkipWithError(qPrintable(
                analysedMs >= OnsetSeconds * 1000 + MissAfterMs
                    ? QStringLiteral("the pitch analyser measured %1 ms past the note's start without a noteOn").arg(MissAfterMs)
                    : QStringLiteral("no noteOn in %1 s: %2").arg(StopSeconds).arg(progress())));
            break;
        }
        const double delayMs = double(heardAt - startedAt) / 1e6 - OnsetSeconds * 1000;
        state.SetIterationTime(delayMs / 1000);
        totalDelay += delayMs;
        worstDelay = std::max(worstDelay, delayMs);
    }
    audio->stopAll();
    audio->setMidiHub(nullptr);
    audio->setWaveSystem(nullptr);
    if (state.iterations() == 0)
        return;
    const double meanDelay = totalDelay / double(state.iterations());
    state.counters["delay_ms"] = meanDelay;
    state.counters["worst_delay_ms"] = worstDelay;
    state.counters["block_delay_ms"] = blockDelayMs;
    state.counters["attack_ms"] = double(audibleOnset(samples) - OnsetSample) * 1000 / Rate;
    state.counters["processing_ms"] = meanDelay - blockDelayMs;
    state.counters["worst_processing_ms"] = worstDelay - blockDelayMs;
}
BENCHMARK(BM_MicrophoneToNoteOn)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The peer: aubionotes with the pitch analyser's blocks (4,096 every 2,048), timed as a
// whole process; its delay is where it puts the note's start after the true onset.
static void BM_AubioNotesSameAudio(benchmark::State &state)
{
    const TWaveMono &samples = sungNote();
    if (samples.isEmpty()) {
        state.SkipWithError("the synthesizer cannot render");
        return;
    }
    const QString file = wavFile(samples);
    double onsetDelayMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess peer;
        peer.start(QStringLiteral("aubionotes"), {QStringLiteral("-B"), QStringLiteral("4096"), QStringLiteral("-H"),
                                                  QStringLiteral("2048"), QStringLiteral("-i"), file});
        if (!peer.waitForFinished(60000) || peer.exitCode() != 0) {
            state.SkipWithError("aubionotes is not installed (package aubio-tools)");
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // Lines of "midi-note onset-seconds offset-seconds"; the first sounding note.
        const QStringList lines = QString::fromUtf8(peer.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const QStringList fields = line.simplified().split(QLatin1Char(' '));
            if (fields.size() >= 2 && std::abs(fields.at(0).toDouble() - SungNote) <= 1) {
                onsetDelayMs = (fields.at(1).toDouble() - OnsetSeconds) * 1000;
                break;
            }
        }
    }
    state.counters["onset_delay_ms"] = onsetDelayMs;
    state.counters["block_ms"] = 4096.0 * 1000 / Rate;
}
BENCHMARK(BM_AubioNotesSameAudio)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "*.debug=false");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
