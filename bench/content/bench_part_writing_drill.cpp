// Drawing the selected failures of a four-part answer on the notation widget's score, as the
// feedback panel does on every click: the marks of the failures replace the score's, and the
// score, which carries marks, is laid out in full. A 32-chord answer with about three
// failures a chord, of which as many are selected as make 100 marks. Target: under 30 ms.

#include "part_writing_bench_answers.h"

#include "content/part_writing/analysis/four_part_analysis.h"
#include "content/part_writing/drill/part_writing_drill.h"
#include "content/part_writing/part_writing_rule_feedback_item.h"
#include "content/part_writing/part_writing_rule_feedback_table_model.h"
#include "notation/widget/notation_widget.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kMarks = 100;

void BM_MarkScore(benchmark::State &state)
{
    if (!drillHarmonyLoaded().isEmpty()) {
        state.SkipWithError(qPrintable(drillHarmonyLoaded()));
        return;
    }
    TNotation notation;
    notation.resize(1400, 800);
    writeFaultyDrillAnswer(notation, int(state.range(0)) / 4);
    notation.Relayout();
    TPartWriting::Drill drill;
    drill.setRulesJson(drillBenchRules());
    TTaskResult result;
    if (!drill.applyRules(result, &notation)) {
        state.SkipWithError(qPrintable(result.fullMessage()));
        return;
    }
    // The failures in the panel's order until their marks number 100.
    QSet<int> selected;
    for (const TPartWriting::RuleFeedbackItem &item : drill.feedbackModel()->items()) {
        selected.insert(item.failureId);
        drill.markScore(&notation, selected);
        if (notation.FeedbackItemsCount() >= kMarks)
            break;
    }
    int marks = 0;
    for (auto _ : state) {
        drill.markScore(&notation, selected);
        marks = notation.FeedbackItemsCount();
        benchmark::DoNotOptimize(marks);
    }
    state.counters["failures"] = double(selected.size());
    state.counters["marks"] = double(marks);
}
BENCHMARK(BM_MarkScore)->Arg(32)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    setSimulatedDpi(96);
    TSkinning::buildColorTable(0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
