// The tapping assessment: matching 2,000 recorded taps against 2,000 expected ones
// (target: under 2 ms), matching a two-hand sticking of 16 bars of 24 letters, about 800
// items (target: under 2 ms), the timestamps of taps made on a steady beat while the
// player runs on the built-in synthesizer's real-time file driver (target: error within
// 5 ms at the 99th percentile, jitter within 2 ms), and recording one tap against the MIDI player's clock with its
// drum note sent (target: under 0.2 ms).

#include "core/resources/search_paths.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_fluidsynth.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/timer/steady_clock.h"
#include "topics/drill/drill_tapping.h"
#include "topics/drill/tapping_question.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>

namespace {

constexpr int TapCount = 2000;
constexpr int TapSpacing = 128;

// Expected taps on every quaver; the student's drift by up to 40 ticks either way, with
// a missed tap now and then and an extra one in its place.
Tapping::Question questionOf2000Taps()
{
    Tapping::Question question;
    question.options.allowedErrorTicks = 32;
    for (int bar = 0; bar < TapCount * TapSpacing / 1024 + 1; ++bar)
        question.barTicks.append(1024);
    quint32 noise = 12345;
    for (int i = 0; i < TapCount; ++i) {
        Tapping::TapItem expected;
        expected.time = i * TapSpacing;
        question.expectedTaps.append(expected);
        noise = noise * 1103515245u + 12345u;
        Tapping::TapItem tap;
        tap.time = expected.time + int((noise >> 16) % 81) - 40;
        if (i % 97 == 0)
            tap.time += TapSpacing / 2;
        question.recordedTaps.append(tap);
    }
    return question;
}

// Sixteen bars of 24 sticking letters (sixteenth-note sextuplets in 4/4), each hand on its
// key, tapped with both hands: drift of up to 30 ticks, now and then the wrong hand, a
// missed letter or an extra tap.
Tapping::Question stickingOf16Bars()
{
    constexpr int Bars = 16;
    constexpr int Letters = 24;
    constexpr int Spacing = 1024 / Letters;
    Tapping::Question question;
    question.options.bothHands = true;
    question.options.allowedErrorTicks = 16;
    quint32 noise = 54321;
    for (int bar = 0; bar < Bars; ++bar) {
        question.barTicks.append(1024);
        for (int i = 0; i < Letters; ++i) {
            noise = noise * 1103515245u + 12345u;
            Tapping::TapItem expected;
            expected.time = bar * 1024 + i * 1024 / Letters;
            expected.key = ((noise >> 20) & 1) ? Tapping::tkRight : Tapping::tkLeft;
            question.expectedTaps.append(expected);
            const int index = bar * Letters + i;
            if (index % 53 == 0)
                continue; // missed
            Tapping::TapItem tap = expected;
            tap.time += int((noise >> 8) % 61) - 30;
            if (index % 37 == 0)
                tap.key = tap.key == Tapping::tkLeft ? Tapping::tkRight : Tapping::tkLeft;
            question.recordedTaps.append(tap);
            if (index % 71 == 0) {
                Tapping::TapItem extra = tap;
                extra.time += Spacing / 2;
                question.recordedTaps.append(extra);
            }
        }
    }
    std::sort(question.recordedTaps.begin(), question.recordedTaps.end());
    return question;
}

} // namespace

static void BM_MatchSticking16x24TwoHands(benchmark::State &state)
{
    Tapping::Question question = stickingOf16Bars();
    const qsizetype items = question.expectedTaps.size() + question.recordedTaps.size();
    for (auto _ : state) {
        question.matchTaps();
        if (question.results.size() != items || question.counts.count(Tapping::Tap_WrongSide) == 0) {
            state.SkipWithError("wrong results");
            break;
        }
        benchmark::DoNotOptimize(question.counts);
    }
    state.counters["items"] = double(items);
}
BENCHMARK(BM_MatchSticking16x24TwoHands)->Unit(benchmark::kMillisecond);

static void BM_MatchTaps2000(benchmark::State &state)
{
    Tapping::Question question = questionOf2000Taps();
    for (auto _ : state) {
        question.matchTaps();
        if (question.results.size() != 2 * TapCount) {
            state.SkipWithError("wrong result count");
            break;
        }
        benchmark::DoNotOptimize(question.counts);
    }
}
BENCHMARK(BM_MatchTaps2000)->Unit(benchmark::kMillisecond);

static void BM_RecordTap(benchmark::State &state)
{
    TManualSteadyClock clock;
    TMidiOutputRecorder output(QStringLiteral("recorder"), &clock);
    TMidiPlay player(nullptr, &output, &clock);
    player.setOpen(true);
    TMidiPlayList list;
    list.addNoteNum(60, 1, 0, true);
    player.playList(list);
    clock.settle();
    TAudioSystem::instance()->settings().midiOutputForTapping = true;

    Tapping::Question question;
    question.options.firstTapTicksFactor = 1024;
    question.options.allowedErrorTicks = 32;
    question.options.ticksPerBar = 1024;
    question.options.drumNumberLeft = 37;
    TDrillTapping tapping;
    for (auto _ : state) {
        Tapping::Recorder::recordTap(tapping, question, Tapping::tkLeft, &player);
        if (question.recordedTaps.size() >= 4096) {
            Tapping::Recorder::reset(tapping, question);
            output.clearMessages();
        }
    }
    player.playStop();
}
BENCHMARK(BM_RecordTap)->Unit(benchmark::kMicrosecond);

// Taps on a steady beat of 100 ms, each made when the system's steady clock reaches its
// time, stored against the position of the player, which plays a long note into the
// built-in synthesizer on FluidSynth's real-time file driver. The error of a tap is how far
// its stored time lies from its real time, both counted from the first tap; the jitter is
// their standard deviation.
static void BM_TapTimestampsOnSynthesizer(benchmark::State &state)
{
    constexpr int Taps = 48;
    constexpr auto Spacing = std::chrono::milliseconds(100);
    setupSearchPaths();
    QTemporaryDir folder;
    TMidiOutputFluidsynth synth(QStringLiteral("synth"), TSynthesizerSettings());
    if (const QString error = synth.openToFile(folder.filePath(QStringLiteral("played.raw"))); !error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    TMidiPlay player(nullptr, &synth);
    player.setOpen(true);
    player.setTempoTimeSig(120, 8);
    TAudioSystem::instance()->settings().midiOutputForTapping = true;
    Tapping::Question question;
    question.options.firstTapTicksFactor = 1;
    question.options.ticksPerBar = 1024;
    question.options.drumNumberLeft = 37;
    TDrillTapping tapping;
    QList<double> errors;
    for (auto _ : state) {
        TMidiPlayList list;
        for (int note = 0; note < 4; ++note)
            list.addNoteNum(60, 1, 0, true);
        player.playList(list);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Tapping::Recorder::reset(tapping, question);
        const double msecsPerTick = 60000.0 / (120 * 256);
        const auto start = std::chrono::steady_clock::now();
        QList<double> real;
        for (int i = 0; i < Taps; ++i) {
            std::this_thread::sleep_until(start + i * Spacing);
            real.append(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            Tapping::Recorder::recordTap(tapping, question, Tapping::tkLeft, &player);
        }
        player.playStop();
        if (question.recordedTaps.size() != Taps) {
            state.SkipWithError("taps were not recorded");
            break;
        }
        const int first = question.recordedTaps.constFirst().time;
        for (int i = 1; i < Taps; ++i)
            errors.append((question.recordedTaps.at(i).time - first) * msecsPerTick - (real.at(i) - real.constFirst()));
    }
    if (errors.isEmpty())
        return;
    QList<double> magnitudes;
    double mean = 0;
    for (const double error : std::as_const(errors)) {
        magnitudes.append(std::abs(error));
        mean += error;
    }
    mean /= double(errors.size());
    double variance = 0;
    for (const double error : std::as_const(errors))
        variance += (error - mean) * (error - mean);
    std::sort(magnitudes.begin(), magnitudes.end());
    state.counters["p99_error_ms"] = magnitudes.at(std::min(magnitudes.size() - 1, qsizetype(magnitudes.size() * 0.99)));
    state.counters["jitter_ms"] = std::sqrt(variance / double(errors.size()));
}
BENCHMARK(BM_TapTimestampsOnSynthesizer)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
