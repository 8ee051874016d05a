#include "bench_widget_main.h"
#include "test_paths.h"

#include "content/reference/instrument_data.h"
#include "sound/audio/audio_system.h"
#include "sound/wave/wave_output_null.h"
#include "sound/wave/wave_system_null.h"
#include "topics/z_insrec/z_insrec_info_widget.h"
#include "widget/controls/label_widget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A harp whose one recording is the benchmark's five seconds (the supplied ones last up to
// 4.2 s); the catalogue holds it alone.
void installHarp()
{
    auto harp = QSharedPointer<TInstrument>::create();
    harp->number = 18;
    harp->name.setSourceUtf8("Harp", false);
    harp->name.retranslate();
    harp->waveFilePrefix = QStringLiteral("bench_harp");
    harp->numberWaveFiles = 1;
    TInstrumentData::instance().instruments = {harp};
}

// Played at once, as fast as it is written.
TWaveSystemNull &nullWaves()
{
    static TWaveSystemNull waves(QStringList(), QStringList{QStringLiteral("Speakers")});
    return waves;
}

// From the click on the panel's picture until the null output has been written a buffer of
// the recording; false when none comes within ten seconds.
bool clickToFirstBuffer(TZInsRecInfoWidget &panel, benchmark::State &state)
{
    auto *output = static_cast<TWaveOutputNull *>(nullWaves().outputs().at(0));
    TAudioSystem::instance()->stopAll();
    output->clearPlayed();
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(panel.image(), Qt::LeftButton);
    while (output->playedBytes().isEmpty()) {
        if (timer.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    return true;
}


// Lets the recording play to its end (the null output plays it as fast as it is written) and
// reports its length; 0 when it does not end within ten seconds.
double playedSeconds()
{
    auto *output = static_cast<TWaveOutputNull *>(nullWaves().outputs().at(0));
    QElapsedTimer timer;
    timer.start();
    while (TAudioSystem::instance()->isWavePlaying()) {
        if (timer.elapsed() > 10000)
            return 0.0;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return double(output->playedBytes().size()) / 2 / output->channels() / output->sampleRate();
}

} // namespace

// The program's first click: the instruments resource is registered, the recording read
// from it, decoded with libvorbisfile and its first buffer written.
static void BM_InsRecFirstClickToFirstBuffer(benchmark::State &state)
{
    TZInsRecInfoWidget panel;
    panel.setInsNumbers(QStringLiteral("18"));
    panel.show();
    for (auto _ : state) {
        if (!clickToFirstBuffer(panel, state)) {
            state.SkipWithError("no buffer reached the null device");
            return;
        }
    }
    state.counters["recording_s"] = playedSeconds();
}
BENCHMARK(BM_InsRecFirstClickToFirstBuffer)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Later clicks, the resource registered already.
static void BM_InsRecClickToFirstBuffer(benchmark::State &state)
{
    TZInsRecInfoWidget panel;
    panel.setInsNumbers(QStringLiteral("18"));
    panel.show();
    for (auto _ : state) {
        if (!clickToFirstBuffer(panel, state)) {
            state.SkipWithError("no buffer reached the null device");
            return;
        }
    }
    TAudioSystem::instance()->stopAll();
}
BENCHMARK(BM_InsRecClickToFirstBuffer)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false"), [] {
        TAudioSystem::instance()->setWaveSystem(&nullWaves());
        // After the audio system set the program's own search paths.
        QDir::setSearchPaths(QStringLiteral("instruments"), {kdTestPath(KD_INSREC_BENCH_PACK_DIR)});
        installHarp();
    });
}
