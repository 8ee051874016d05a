// MIDI playback timing and MIDI file speed: note lateness through the timer thread, the
// start of playback, stopping the timer thread, and reading and writing a MIDI file of
// about 1 MB.
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "sound/midi/timer/hi_res_timer.h"
#include "sound/midi/timer/steady_clock.h"
#include "sound/midi/timer/timer_callback.h"
#include "smf_bytes.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

namespace {

// 6/8 at 125 dotted quarters a minute: a beat of 480 ms is 384 ticks, so 8 ticks are 10 ms.
constexpr int SixEight = 20;
constexpr int TicksPer10Ms = 8;

// 6/8 at 125 dotted quarters a minute: 480 ms a beat of 384 ticks.
TSMF notesApart(int count)
{
    TSMF smf;
    smf.loadFromBlob(SmfBytes::notesFile(1, count, TicksPer10Ms, QByteArray::fromHex("00ff58040603180800ff510304e200")), -1);
    return smf;
}

double percentile(QList<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(qsizetype(fraction * double(values.size() - 1)));
}

// 6,000 notes 10 ms apart (60 s) through the recording output on the real clock.
void BM_PlaybackLateness(benchmark::State &state)
{
    const int count = int(state.range(0));
    const TSMF file = notesApart(count);
    for (auto _ : state) {
        TMidiOutputRecorder output(QStringLiteral("recorder"));
        TMidiPlay player(nullptr, &output);
        player.setOpen(true);
        player.playSMF(file, true, false, 0);
        while (player.isPlaying())
            QThread::msleep(50);
        QList<qint64> ons;
        for (const TMidiOutputRecorder::Message &message : output.messages()) {
            if ((message.shortMessage & 0xF0) == 0x90 && (message.shortMessage >> 16) > 0)
                ons.append(message.nsecs);
        }
        QList<double> lateness;
        for (qsizetype i = 0; i < ons.size(); ++i)
            lateness.append(double(ons.at(i) - ons.constFirst()) / 1e6 - 10.0 * double(i));
        const qsizetype edge = std::min<qsizetype>(100, lateness.size());
        double first = 0;
        double last = 0;
        for (qsizetype i = 0; i < edge; ++i) {
            first += lateness.at(i) / double(edge);
            last += lateness.at(lateness.size() - 1 - i) / double(edge);
        }
        state.counters["notes"] = double(ons.size());
        state.counters["late_p50_ms"] = percentile(lateness, 0.5);
        state.counters["late_p99_ms"] = percentile(lateness, 0.99);
        state.counters["drift_ms"] = last - first;
    }
}
BENCHMARK(BM_PlaybackLateness)->Arg(6000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the call that starts playback to its first note at the output, on the real clock.
// Arg 0: the player's timer thread has been idle a while, and the start falls anywhere in
// its nap. Arg 1: playback starts within 3 ms of the player's opening, while its new thread
// takes its first look at the timer and begins its first nap. A start that the thread does
// not hear waits for the end of the nap (THiResTimer::IdleMsecs).
void BM_PlaybackStart(benchmark::State &state)
{
    const bool fresh = state.range(0) == 1;
    TMidiPlayList list;
    list.addNoteNum(60, 1, 0, true);
    std::mt19937 random(20260109);
    std::uniform_int_distribution<int> phase(0, fresh ? 3000 : THiResTimer::IdleMsecs * 1000);
    TSteadyClock &clock = TSteadyClock::system();
    QList<double> latencies;
    std::unique_ptr<TMidiOutputRecorder> output;
    std::unique_ptr<TMidiPlay> player;
    const auto firstNoteOn = [&output]() -> qint64 {
        for (const TMidiOutputRecorder::Message &message : output->messages()) {
            if ((message.shortMessage & 0xF0) == 0x90 && (message.shortMessage >> 16) > 0)
                return message.nsecs;
        }
        return 0;
    };
    for (auto _ : state) {
        state.PauseTiming();
        if (fresh || !player) {
            player.reset();
            output = std::make_unique<TMidiOutputRecorder>(QStringLiteral("recorder"));
            player = std::make_unique<TMidiPlay>(nullptr, output.get());
            if (!fresh)
                player->setOpen(true);
        }
        if (fresh)
            player->setOpen(true);
        QThread::usleep(ulong(phase(random)));
        output->clearMessages();
        state.ResumeTiming();
        const qint64 start = clock.nowNsecs();
        player->playList(list);
        qint64 sounded = 0;
        while ((sounded = firstNoteOn()) == 0)
            QThread::usleep(50);
        state.PauseTiming();
        latencies.append(double(sounded - start) / 1e6);
        player->playStop();
        state.ResumeTiming();
    }
    double sum = 0;
    for (const double latency : latencies)
        sum += latency;
    state.counters["starts"] = double(latencies.size());
    state.counters["mean_ms"] = latencies.isEmpty() ? 0 : sum / double(latencies.size());
    state.counters["p50_ms"] = percentile(latencies, 0.5);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
    state.counters["max_ms"] = percentile(latencies, 1.0);
    state.counters["over_20ms"] = double(std::count_if(latencies.cbegin(), latencies.cend(),
                                                       [](double latency) { return latency > 20.0; }));
    // Starts heard only when the nap ended.
    state.counters["missed_wakes"] = double(std::count_if(latencies.cbegin(), latencies.cend(), [](double latency) {
        return latency >= 0.9 * THiResTimer::IdleMsecs;
    }));
}
BENCHMARK(BM_PlaybackStart)->Arg(0)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlaybackStart)->Arg(1)->Iterations(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

class TLongSleep : public TTimerCallback
{
public:
    int waitComplete() override { return 3600 * 1000; }
};

// Stopping a timer thread that sleeps for an hour: the stop wakes and joins it.
void BM_TimerStop(benchmark::State &state)
{
    TLongSleep callback;
    for (auto _ : state) {
        state.PauseTiming();
        auto *timer = new THiResTimer;
        timer->startThread(&callback);
        timer->setRunning(true);
        QThread::msleep(5); // let it fall asleep
        state.ResumeTiming();
        timer->stopThread();
        state.PauseTiming();
        delete timer;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TimerStop)->Unit(benchmark::kMillisecond)->UseRealTime();

// About 1 MB of notes on eight tracks (each chunk below the reader's limit).
TSMF largeFile()
{
    TSMF smf;
    smf.loadFromBlob(SmfBytes::notesFile(8, 16000, 64, QByteArray::fromHex("00ff58040402180800ff51030493e0")), -1);
    return smf;
}

void BM_SmfWrite1MB(benchmark::State &state)
{
    TSMF smf = largeFile();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray data = smf.toBytes();
        bytes = data.size();
        benchmark::DoNotOptimize(data.constData());
    }
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_SmfWrite1MB)->Unit(benchmark::kMillisecond);

void BM_SmfRead1MB(benchmark::State &state)
{
    TSMF source = largeFile();
    const QByteArray data = source.toBytes();
    for (auto _ : state) {
        TSMF smf;
        const QString error = smf.loadFromBlob(data, -1);
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
        benchmark::DoNotOptimize(smf.eventCount());
    }
    state.counters["file_bytes"] = double(data.size());
}
BENCHMARK(BM_SmfRead1MB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
