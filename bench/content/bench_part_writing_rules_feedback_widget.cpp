// Filling the four-part feedback panel with 100 failure rows offscreen, as the drill form does
// after every assessment: the groups and rows are built, polished and laid out. The rows of
// the last fill are deleted, and the events the fill posted delivered, outside the timed part,
// as the panel leaves them to the event loop. Once with Qt's own style and once under the
// application stylesheet, whose rules every new widget is matched against. Targets: under
// 30 ms with Qt's own style, under 55 ms under the application stylesheet. Under the
// stylesheet a fill takes 2.6 times the instructions of one in Qt's own style, and all but a
// fraction of a percent of them are Qt's: matching the stylesheet's rules (and the property
// lookups of its attribute selectors) for every new widget, twice, and shaping the labels'
// texts in the stylesheet's font for their size hints.

#include "part_writing_bench_answers.h"

#include "content/part_writing/drill/part_writing_drill.h"
#include "content/part_writing/feedback/part_writing_rules_feedback_widget.h"
#include "content/part_writing/part_writing_rule_feedback_item.h"
#include "content/part_writing/part_writing_rule_feedback_table_model.h"
#include "notation/widget/notation_widget.h"
#include "test_paths.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"
#include "widget/stylesheet/stylesheet_loader.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSharedPointer>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 100;

// The compiled application stylesheet.
QString &applicationStyleSheet()
{
    static QString text;
    return text;
}

void BM_SetItems(benchmark::State &state)
{
    if (!drillHarmonyLoaded().isEmpty()) {
        state.SkipWithError(qPrintable(drillHarmonyLoaded()));
        return;
    }
    TNotation notation;
    notation.resize(1400, 800);
    writeFaultyDrillAnswer(notation, 8);
    notation.Relayout();
    auto drill = QSharedPointer<TPartWriting::Drill>::create();
    drill->setRulesJson(drillBenchRules());
    TTaskResult result;
    if (!drill->applyRules(result, &notation) || drill->feedbackModel()->rowCount() < kRows) {
        state.SkipWithError("the answer does not give 100 failure rows");
        return;
    }
    TPartWriting::RuleFeedbackTableModel model;
    model.clearItems();
    for (const TPartWriting::RuleFeedbackItem &item : drill->feedbackModel()->items().first(kRows))
        model.appendItem(item);
    model.commitItems();

    // Argument 1: under the application stylesheet, as the program shows the panel.
    const bool styled = state.range(0) == 1;
    qApp->setStyleSheet(styled ? applicationStyleSheet() : QString());
    TPartWriting::RulesFeedbackWidget panel;
    panel.resize(340, 800);
    panel.show();
    panel.setSummary(&notation, drill);
    // Once ahead: the skin's button images are made on first use, at start-up in the program.
    panel.setItems(&model);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto _ : state) {
        panel.setItems(&model);
        state.PauseTiming();
        // What the event loop does before the next assessment.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(model.rowCount());
    state.counters["styled"] = styled ? 1 : 0;
}
BENCHMARK(BM_SetItems)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    setSimulatedDpi(96);
    TSkinning::buildColorTable(0);
    {
        TStylesheetLoader stylesheet(QStringLiteral("zentoria"));
        stylesheet.setDpi(96);
        stylesheet.setSource(kdTestPath(KD_STYLESHEET_SOURCE));
        applicationStyleSheet() = qApp->styleSheet();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
