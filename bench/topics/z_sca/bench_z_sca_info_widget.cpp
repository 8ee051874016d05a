#include "bench_scales.h"
#include "bench_widget_main.h"

#include "topics/z_sca/z_sca_info_widget.h"
#include "widget/value/list_widget.h"

#include <benchmark/benchmark.h>

// The scale panel of a lesson page made and filled with 100 scales, the first written with
// its step labels. Target: at most 100 ms.
static void BM_ScalePanelWith100Scales(benchmark::State &state)
{
    fillBenchScales(100);
    for (auto _ : state) {
        TZScaInfoWidget widget;
        auto *list = widget.findChild<TListWidget *>(QStringLiteral("scaleList"));
        if (!list || list->count() != 100) {
            state.SkipWithError("the panel does not list the 100 scales");
            return;
        }
    }
}
BENCHMARK(BM_ScalePanelWith100Scales)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false"));
}
