// The web video player's page from its load to the player's ready report, with the video
// service's script replaced by the tests' fake one, so that only the program's own page,
// the web channel and the web engine are measured. Target: under 2.5 s per load. The first
// player of the process also starts the web engine; a warm-up load keeps that out.
#include "widget/video/web_video_player.h"

#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <unistd.h>

namespace {

// Loads a fresh player and waits for its ready report; false when none came in 30 s.
bool loadToReady(const QString &videoId)
{
    TWebVideoPlayer player;
    player.resize(480, 300);
    player.show();
    QEventLoop loop;
    bool ready = false;
    QObject::connect(&player, &TWebVideoPlayer::ready, &loop, [&] {
        ready = true;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    TWebVideo::Extract extract;
    extract.id.source = TWebVideo::Source::YouTube;
    extract.id.id = videoId;
    extract.startTime = 3.5f;
    extract.endTime = 20.0f;
    player.loadVideo(extract, false);
    loop.exec();
    return ready;
}

void BM_PlayerPageLoadToReady(benchmark::State &state)
{
    if (!loadToReady(QStringLiteral("warmup"))) {
        state.SkipWithError("the player page did not report ready");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!loadToReady(QStringLiteral("video1"))) {
            state.SkipWithError("the player page did not report ready");
            return;
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_PlayerPageLoadToReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") && geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(fake_youtube_api);
    if (!TWebVideoPlayer::setApiScriptUrl(QUrl(QStringLiteral("qrc:/fake_youtube_api.js"))))
        return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
