#include "application/program_identity.h"
#include "application/settings/program_settings.h"
#include "application/startup/koldar_main.h"
#include "bench_fixture.h"
#include "core/resources/search_paths.h"
#include "test_paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

QTemporaryDir &dataFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// From the page stack's creation to the window's first paint, on the embedded database
// the start-up steps opened. The window's timers are kept by the benchmark: the start-up
// steps run before the timing, and the delayed start that the first paint asks for only
// marks the end of a run.
void BM_InitialiseMainToFirstPaint(benchmark::State &state)
{
    bool painted = false;
    TKoldarMain::setSingleShot([&painted](int, QObject *, std::function<void()>) { painted = true; });
    TProgramIdentity identity(2);
    for (auto _ : state) {
        state.PauseTiming();
        QDir::setSearchPaths(QStringLiteral("database"), {kdTestPath(KD_PACKAGED_PACK_DIR)});
        auto window = std::make_unique<TKoldarMain>(&identity);
        if (!window->startup().startupRun()) {
            state.SkipWithError("start-up failed");
            break;
        }
        painted = false;
        state.ResumeTiming();
        window->initialiseMain();
        while (!painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.PauseTiming();
        window.reset();
        for (const QString &name : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(name);
        state.ResumeTiming();
    }
    TKoldarMain::setSingleShot({});
}

BENCHMARK(BM_InitialiseMainToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (!isolateBenchProgramData(dataFolder()))
        return 1;
    // The program's own arguments only: the runner reads the command line.
    int programArgc = 1;
    QApplication application(programArgc, argv);
    // The program's search paths; the database pack of the build.
    setupSearchPaths();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
