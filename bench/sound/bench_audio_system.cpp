// The audio system: an extract prepared with its wave output and started together with a
// MIDI file (how far apart the first note and the first sound reach their devices), and
// the memory a ten-minute recording takes.
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_store.h"
#include "sound/audio/audio_system.h"
#include "sound/media/wave_source.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/hub/midi_hub.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"
#include "sound/midi/timer/steady_clock.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_input_null.h"
#include "sound/wave/wave_output_null.h"
#include "sound/wave/wave_recorder.h"
#include "sound/wave/wave_system.h"
#include "smf_bytes.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtCore/QtEndian>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// A real-time output that notes when the first sound of a play reaches it.
class TStampedOutput : public TWaveOutputNull
{
public:
    using TWaveOutputNull::TWaveOutputNull;
    // The benchmark polls this while the output plays, hence the atomic. -1 means no sound since
    // the last reset, and the benchmark stores -1 again before each start.
    std::atomic<qint64> firstSoundNsecs{-1};

protected:
    QString deviceWrite(const qint16 *samples, qint64 frames) override
    {
        // Once a time is stored the scan is skipped until the next reset. Samples are interleaved,
        // so a block holds frames * channels() values. A block of zeros leaves -1 in place, and
        // the time noted is the block's arrival, wherever in the block the first non-zero sample
        // lies.
        if (firstSoundNsecs.load() < 0) {
            for (qint64 i = 0; i < frames * channels(); ++i) {
                if (samples[i] != 0) {
                    firstSoundNsecs = TSteadyClock::system().nowNsecs();
                    break;
                }
            }
        }
        // The stamp is taken before this call, so time spent in the base class's write does not
        // count towards it.
        return TWaveOutputNull::deviceWrite(samples, frames);
    }
};

class TBenchWaveSystem : public TWaveSystem
{
public:
    TBenchWaveSystem()
    {
        // Called from the constructor, these resolve to this class's own overrides. mClock is
        // already built by then, so the devices can be given its address.
        refreshInputs();
        refreshOutputs();
    }
    void refreshInputs() override
    {
        clearInputs();
        mInputs.append(new TWaveInputNull(QStringLiteral("Microphone"), &mClock));
        mDefaultInputIndex = 0;
    }
    void refreshOutputs() override
    {
        // Clearing first keeps the stamped output at index 0, where mDefaultOutputIndex and
        // output() expect it.
        clearOutputs();
        mOutputs.append(new TStampedOutput(QStringLiteral("Speakers"), &mClock));
        mDefaultOutputIndex = 0;
    }
    QStringList enumerateInputNames() override { return { QStringLiteral("Microphone") }; }
    QStringList enumerateOutputNames() override { return { QStringLiteral("Speakers") }; }
    // The cast holds because refreshOutputs() appends nothing but a TStampedOutput. Ask again
    // after a refresh, which replaces the device.
    TStampedOutput *output() const { return static_cast<TStampedOutput *>(mOutputs.at(0)); }

private:
    TSteadyWaveClock mClock;
};

// Serves content from a hash, so preparing an extract needs no database; the base class gets a
// default-constructed connection.
class TMemoryStore : public TContentFileStore
{
public:
    TMemoryStore()
        : TContentFileStore(QSqlDatabase())
    {
    }
    QHash<QUuid, QByteArray> blobs;
    bool getBlob(const QUuid &uuid, QByteArray &data, TTaskResult &) override
    {
        // An unknown uuid gives an empty array, and the call still reports success.
        data = blobs.value(uuid);
        return true;
    }
    QString getBlobPublicURL(const QUuid &, int, int, TTaskResult &) override { return QString(); }
    bool loadBlobFromFile(QUuid &, QIODevice &, const QString &, TTaskResult &) override { return false; }
    bool deleteBlob(const QUuid &, TTaskResult &) override { return false; }
    void clearCache() override {}
    void invalidateBlob(const QUuid &) override {}
    bool fetchBlobs(const QSet<QUuid> &, TTaskResult &) override { return true; }
    qint64 cacheCost() override { return 0; }
};

// Mono 16-bit WAV of a tone that sounds from its first frame.
QByteArray toneWav(int seconds)
{
    const int frames = 44100 * seconds;
    QList<float> samples(frames);
    // A cosine starts at its peak (12000 / 32767, about 0.37), where a sine would start at zero
    // and be taken for silence by TStampedOutput. At 440 Hz each whole second also begins on a
    // peak.
    for (int i = 0; i < frames; ++i)
        samples[i] = float(12000.0 / 32767.0 * std::cos(2 * M_PI * 440 * i / 44100.0));
    QByteArray wav;
    QBuffer buffer(&wav);
    writeWaveFile(samples, &buffer, 44100);
    return wav;
}

// Sorts its own copy and truncates the rank: with 40 values, 0.5 gives index 19 (0.5 * 39 = 19.5)
// and 1.0 gives the largest. An empty list gives 0.
double percentile(QList<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(qsizetype(fraction * double(values.size() - 1)));
}

// The first note-on the recorder was sent, -1 before one.
qint64 firstNoteOn(const TMidiOutputRecorder &output)
{
    for (const TMidiOutputRecorder::Message &message : output.messages()) {
        // The mask drops the channel, and the velocity sits from bit 16 up: 0x643C90 is note 60 at
        // velocity 100. A note-on with velocity 0 is a note-off in MIDI, so it is passed over.
        if ((message.shortMessage & 0xF0) == 0x90 && (message.shortMessage >> 16) > 0)
            return message.nsecs;
    }
    return -1;
}

// An audio extract prepared with its wave output, then a MIDI file and the extract
// started one after the other, as a drill plays an accompaniment with a recording: the
// time from the first MIDI note to the first sound at the wave device.
void BM_PreparedExtractWithMidi(benchmark::State &state)
{
    TAudioSystem *system = TAudioSystem::instance();
    TBenchWaveSystem waves;
    system->setWaveSystem(&waves);
    TMidiOutputRecorder midiOutput(QStringLiteral("recorder"));
    system->midiPlay()->setOutput(&midiOutput);
    system->midiPlay()->setOpen(true);
    auto *store = new TMemoryStore;
    TContentFileStore::setGlobal(store);
    auto file = QSharedPointer<TContentFile>::create();
    file->uuid = QUuid::createUuid();
    store->blobs.insert(file->uuid, toneWav(4));
    auto extract = QSharedPointer<TContentExtract>::create();
    extract->file = file;
    extract->startPos = 1000;
    extract->endPos = 1500;
    TSMF smf;
    smf.loadFromBlob(SmfBytes::notesFile(1, 4, 128, QByteArray::fromHex("00ff58040402180800ff51030927c0")), -1);

    QList<double> gaps;
    for (auto _ : state) {
        state.PauseTiming();
        // Stopping comes before the two resets: a play still running could otherwise add a note or
        // stamp a sound after them.
        system->stopAll();
        midiOutput.clearMessages();
        waves.output()->firstSoundNsecs = -1;
        TTaskResult result;
        QSharedPointer<TPreparedExtract> prepared = system->prepareExtract(result, extract, nullptr, true);
        if (!prepared) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            return;
        }
        state.ResumeTiming();
        system->midiPlay()->playSMF(smf, true, false, 0);
        system->playPreparedExtract(result, prepared, true);
        qint64 noteOn = -1;
        const qint64 deadline = TSteadyClock::system().nowNsecs() + 2000000000;
        // The loop leaves noteOn set to the time it found. The 200 µs sleep coarsens the iteration
        // time but not the gap, which is taken from the two stamps.
        while ((noteOn = firstNoteOn(midiOutput)) < 0 || waves.output()->firstSoundNsecs.load() < 0) {
            if (TSteadyClock::system().nowNsecs() > deadline) {
                state.SkipWithError("no note or no sound within two seconds");
                return;
            }
            QThread::usleep(200);
        }
        // Positive when the sound comes after the note: a note at 5.0 ms and a sound at 7.5 ms
        // give 2.5. Both stamps must come from the same clock.
        gaps.append(double(waves.output()->firstSoundNsecs.load() - noteOn) / 1e6);
    }
    // The audio system outlives this function, while the recorder and the wave system are locals,
    // so playing stops first and both are then detached.
    system->stopAll();
    system->midiPlay()->setOutput(nullptr);
    system->setWaveSystem(nullptr);
    // Signed gaps can cancel out: -3, 0 and 3 ms have a median of 0, but their distances 0, 3 and
    // 3 have a median of 3.
    QList<double> distances;
    for (double gap : gaps)
        distances.append(std::abs(gap));
    state.counters["gap_p50_ms"] = percentile(gaps, 0.5);
    state.counters["distance_p50_ms"] = percentile(distances, 0.5);
    state.counters["distance_max_ms"] = percentile(distances, 1.0);
}
BENCHMARK(BM_PreparedExtractWithMidi)->Iterations(40)->Unit(benchmark::kMillisecond);

// Reads one number of kB from the process status: with the key "VmRSS:", a line "VmRSS:   2048 kB"
// gives 2048. The result is -1 if the file does not open or no line starts with the key.
qint64 statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Ten minutes of microphone at 44.1 kHz into the hub's recorder, then offered for replay:
// the resident memory the recording added, at its peak and at the end.
void BM_TenMinuteRecordingMemory(benchmark::State &state)
{
    TAudioSystem *system = TAudioSystem::instance();
    TBenchWaveSystem waves;
    system->setWaveSystem(&waves);
    TMidiHub *hub = system->midiHub();
    hub->setWaveIn(waves.inputs().at(0));
    TWaveRecorder *recorder = hub->waveRecorder();
    constexpr int Rate = 44100;
    constexpr int Block = 1024;
    // The division drops the last partial block: 26,460,000 samples make 25,839 blocks, leaving
    // out 864 samples, about 20 ms.
    const qint64 blocks = qint64(Rate) * 600 / Block;
    TWaveMono block(Block);
    for (int i = 0; i < Block; ++i)
        block[i] = float(0.3 * std::sin(2 * M_PI * 220 * i / Rate));

    for (auto _ : state) {
        recorder->clear();
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5"); // resets the peak resident size
        // QFile buffers writes, so the reset reaches the kernel here at the latest, ahead of the
        // baseline and the recording.
        clear.close();
        const qint64 before = statusKb("VmRSS:");
        // The recorder's handlers are called directly, so ten minutes of sound pass as fast as it
        // can take them.
        recorder->onBufferingStarted(Rate, Block, Block);
        for (qint64 b = 0; b < blocks; ++b)
            recorder->onBufferIn(block, b * Block);
        recorder->onBufferingFinished();
        // Asked for before memory is read, so whatever offering the recording costs is included in
        // both counters.
        benchmark::DoNotOptimize(system->recording());
        // Both figures are growth over the baseline, in kB turned into MB, and must be read before
        // clear() drops the recording.
        state.counters["peak_mb"] = double(statusKb("VmHWM:") - before) / 1024.0;
        state.counters["held_mb"] = double(statusKb("VmRSS:") - before) / 1024.0;
        recorder->clear();
    }
    hub->setWaveIn(nullptr);
    system->setWaveSystem(nullptr);
}
// A heap may keep freed pages resident, so a second pass could start from a higher baseline and
// show less growth.
BENCHMARK(BM_TenMinuteRecordingMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come first. It
    // lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // QApplication and Initialize have by now removed the options they know; whatever is left ends
    // the run with exit code 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
