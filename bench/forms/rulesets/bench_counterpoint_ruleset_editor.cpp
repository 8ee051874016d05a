// The counterpoint rule-set editor: its construction on a copy of the packaged database with
// the forced re-read of the stored rule sets and the five species pages (target: under
// 250 ms), and the difference from the defaults that each save stores, over five species of
// forty rules with a change in each (target: under 2 ms).

#include "application/session/app_session.h"
#include "bench_widget_main.h"
#include "forms/admin/rulesets/counterpoint_ruleset_editor.h"
#include "forms/admin/rulesets/species_tab_page_widget.h"
#include "forms/admin/rulesets/species_tab_widget.h"

#include "ruleset_editor_bench_database.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

#include <memory>

namespace {

struct TEditorDatabase : TRulesetEditorBenchDatabase
{
    bool start() { return open(QStringLiteral("bench_cp_editor"), {}); }
};

void BM_CounterpointEditorConstruction(benchmark::State &state)
{
    TEditorDatabase *fixture = startedBenchFixture<TEditorDatabase>(state);
    if (!fixture)
        return;
    for (auto _ : state) {
        TCounterpointRulesetEditor editor(fixture->session.get(), 1000, nullptr);
        benchmark::DoNotOptimize(editor.selectedRulesetNum());
    }
}
BENCHMARK(BM_CounterpointEditorConstruction)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_JsonDifference(benchmark::State &state)
{
    TCounterpoint::SpeciesTabWidget tabs(1.0, nullptr);
    tabs.ruleSets.fromJson(QJsonObject());
    for (TCounterpoint::SpeciesTabPageWidget *page : tabs.pages)
        page->showRuleSet(false);
    const QJsonObject defaults = tabs.toJson();
    for (TCounterpoint::RuleSet *ruleSet : tabs.ruleSets.ruleSets)
        ruleSet->r40_02.errorPenalty.value = -1;
    const QJsonObject current = tabs.toJson();
    for (auto _ : state)
        benchmark::DoNotOptimize(jsonDifference(defaults, current));
}
BENCHMARK(BM_JsonDifference)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("kd.*.debug=false\nkd.*.info=false\nqt.qpa.*.warning=false"));
}
