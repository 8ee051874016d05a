#include "widget/stylesheet/stylesheet_loader.h"

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

// The program compiles its stylesheet at start-up and again after every scale change, all on
// the GUI thread: the compile of the full program stylesheet is what the user waits for.
static void BM_CompileProgramStylesheet(benchmark::State &state)
{
    TStylesheetLoader loader(QStringLiteral("zentoria"));
    QFile file(QStringLiteral(":/styles/common_main.scss"));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the program stylesheet is not compiled in");
        return;
    }
    const QByteArray source = loader.variablesHeader() + file.readAll();
    for (auto _ : state) {
        QByteArray text = source;
        if (!TStylesheetLoader::compile(text)) {
            state.SkipWithError("the program stylesheet did not compile");
            return;
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * source.size());
}
BENCHMARK(BM_CompileProgramStylesheet)->Unit(benchmark::kMillisecond);

// A scale change: variables, compile and setting the sheet on the application.
static void BM_ReloadProgramStylesheet(benchmark::State &state)
{
    TStylesheetLoader loader(QStringLiteral("zentoria"));
    loader.setSource(QStringLiteral(":/styles/common_main.scss"));
    int dpi = 96;
    for (auto _ : state) {
        dpi = dpi == 96 ? 144 : 96;
        loader.setDpi(dpi);
    }
    qApp->setStyleSheet(QString());
}
BENCHMARK(BM_ReloadProgramStylesheet)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
