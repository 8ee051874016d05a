#include "widget/skin/button_image_table.h"
#include "widget/skin/skinning.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

#include <benchmark/benchmark.h>

// The start-up builds the whole button image table before the splash screen shows,
// up to 18 file checks a row, so its cost is start-up time. Polishing a form then
// costs one lookup a button.

static void BM_BuildButtonImageTable(benchmark::State &state)
{
    TSkinning::setImageSuffix(QStringLiteral("_zen"));
    for (auto _ : state) {
        TButtonImageTable::destroyInstance();
        benchmark::DoNotOptimize(TButtonImageTable::instance());
    }
    TButtonImageTable::destroyInstance();
    TSkinning::setImageSuffix(QString());
}
BENCHMARK(BM_BuildButtonImageTable)->Unit(benchmark::kMillisecond);

static void BM_SetButtonIcon(benchmark::State &state)
{
    const TButtonImageTable *table = TButtonImageTable::instance();
    QToolButton button;
    const QStringList names{QStringLiteral("btnAdd_2"), QStringLiteral("btnDur16"), QStringLiteral("btnRestart"),
                            QStringLiteral("coursenav_attemptedTimedOut"), QStringLiteral("htmled_bold")};
    qsizetype i = 0;
    for (auto _ : state) {
        button.setObjectName(names.at(i++ % names.size()));
        table->setButtonIcon(&button);
    }
}
BENCHMARK(BM_SetButtonIcon);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
