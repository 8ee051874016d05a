// Calibration timing of the tapping delay page: the metronome plays on the software
// synthesizer in real time (its file driver, paced by the clock as a sound card would
// be), the page is left alone on an idle GUI thread, and for each of 200 clicks the time
// from the player sending the click to the indicator turning on is taken, less the delay
// the slider asks for. Target: p95 under 5 ms.
//
// The page starts the metronome at 60 beats a minute; the run then sets 240, so that 200
// clicks take 50 seconds rather than 200. Every click has its own timer, so the pace does
// not change what is measured.
//
// Needs the General MIDI sound font (package fluidr3mono-gm-soundfont).

#include "application/settings/program_settings.h"
#include "core/resources/search_paths.h"
#include "forms/admin/settings_tapping_delay.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_fluidsynth.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/midi/player/midi_play.h"

#include <QtCore/QEventLoop>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace {

constexpr int Clicks = 200;
constexpr int DelayMsecs = 100;
constexpr int RunTempo = 240;

using TClock = std::chrono::steady_clock;

// The synthesizer as the MIDI system's only output.
class TSynthesizerSystem : public TMidiSystemNull
{
public:
    explicit TSynthesizerSystem(TMidiOutput *synthesizer)
        : TMidiSystemNull({}, {})
    {
        mOutputs.append(synthesizer);
    }
};

// The moments the indicator turns on.
class TFlashWatcher : public QObject
{
public:
    QList<TClock::time_point> flashes;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange && !static_cast<QWidget *>(watched)->styleSheet().isEmpty())
            flashes.append(TClock::now());
        return false;
    }
};

double percentile(QList<double> values, double share)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(qsizetype(share * double(values.size() - 1)));
}

void BM_CalibrationFlashLateness(benchmark::State &state)
{
    if (TMidiOutputFluidsynth::resolveSoundFont(TMidiOutputFluidsynth::builtInSoundFonts().constFirst()).isEmpty()) {
        state.SkipWithError("The General MIDI sound font (package fluidr3mono-gm-soundfont) is missing");
        return;
    }
    QTemporaryDir folder;
    auto *synthesizer = new TMidiOutputFluidsynth(QStringLiteral("synthesizer"), TSynthesizerSettings());
    if (const QString error = synthesizer->openToFile(folder.filePath(QStringLiteral("clicks.wav"))); !error.isEmpty()) {
        delete synthesizer;
        state.SkipWithError(qPrintable(error));
        return;
    }
    TMidiSystem::install(new TSynthesizerSystem(synthesizer));
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    player->setOutputIndex(0);
    TProgramSettings::instance()->mMidiOutputDevice = synthesizer->name();
    TProgramSettings::instance()->mMidiOutputLatencyAdjust = DelayMsecs - synthesizer->latencyMsecs();

    QList<double> lateness;
    for (auto _ : state) {
        TSettingsTappingDelay page;
        page.show();
        page.showSettings();
        auto *slider = page.findChild<QSlider *>(QStringLiteral("delay"));
        slider->setValue(DelayMsecs);
        TFlashWatcher watcher;
        page.findChild<QFrame *>(QStringLiteral("indicator"))->installEventFilter(&watcher);

        std::mutex lock;
        QList<TClock::time_point> clicks;
        const QMetaObject::Connection clicked = QObject::connect(
            player, &TMidiPlay::MidiCallback, player,
            [&] {
                std::lock_guard guard(lock);
                clicks.append(TClock::now());
            },
            Qt::DirectConnection);

        QEventLoop loop;
        QTimer done;
        QObject::connect(&done, &QTimer::timeout, &loop, [&] {
            if (watcher.flashes.size() >= Clicks)
                loop.quit();
        });
        done.start(50);
        QTimer::singleShot(Clicks * 60000 / RunTempo + 10000, &loop, &QEventLoop::quit);
        page.findChild<QPushButton *>(QStringLiteral("btnStartStop"))->click();
        player->setTempo(RunTempo);
        const auto started = TClock::now();
        loop.exec();
        state.SetIterationTime(std::chrono::duration<double>(TClock::now() - started).count());
        page.stopCalibration();
        QObject::disconnect(clicked);

        std::lock_guard guard(lock);
        if (watcher.flashes.size() < Clicks || clicks.size() < watcher.flashes.size()) {
            state.SkipWithError("The metronome did not click, or the page did not flash, 200 times");
            return;
        }
        for (int i = 0; i < Clicks; ++i) {
            const double msecs = std::chrono::duration<double, std::milli>(watcher.flashes.at(i) - clicks.at(i)).count();
            lateness.append(msecs - slider->value());
        }
    }
    double mean = 0;
    for (const double value : std::as_const(lateness))
        mean += value / double(lateness.size());
    state.counters["clicks"] = double(lateness.size());
    state.counters["late_mean_ms"] = mean;
    state.counters["late_p95_ms"] = percentile(lateness, 0.95);
    state.counters["late_max_ms"] = percentile(lateness, 1.0);
    state.counters["late_min_ms"] = percentile(lateness, 0.0);
}
BENCHMARK(BM_CalibrationFlashLateness)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    setupSearchPaths();
    // Before the audio system's player looks for its first output.
    TMidiSystem::install(new TMidiSystemNull({}, {}));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TAudioSystem::instance()->midiPlay()->playStop();
    return 0;
}
