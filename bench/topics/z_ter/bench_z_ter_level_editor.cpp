#include "content/reference/term.h"
#include "topics/z_ter/z_ter_drill.h"
#include "topics/z_ter/z_ter_level.h"
#include "topics/z_ter/z_ter_level_editor.h"

#include <benchmark/benchmark.h>

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>

namespace {

constexpr int Terms = 1000;

// 1,000 terms over the four categories, with texts that sort apart from their numbers; the
// level holds every tenth.
void setUpTerms(TZTerLevel &level)
{
    const auto all = TTermData::instance();
    all->clear();
    level.terms.clear();
    for (int number = 1; number <= Terms; ++number) {
        auto term = QSharedPointer<TTerm>::create();
        term->number = number;
        term->question = QStringLiteral("Term %1 %2").arg((number * 7919) % Terms).arg(number);
        term->category = number % 4;
        term->questionLanguage = number % 2 ? TTerm::Italian : TTerm::German;
        all->append(term);
        if (number % 10 == 0)
            level.terms.append(term);
    }
}

} // namespace

// A click on the filter's other category refills both lists, saving the level first.
// Target: under 50 ms a click.
static void BM_TerLevelEditorFilterClick(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TZTerLevel level;
    setUpTerms(level);
    TZTerDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TZTerLevelEditor editor;
    editor.init(&drill);
    editor.showLevel();
    editor.show();
    editor.filteredTermsButton()->click();
    int category = 0;
    for (auto _ : state) {
        category = (category + 1) % 4;
        editor.categoryFilter()->setCurrentIndex(category);
    }
    state.counters["terms"] = Terms;
}
BENCHMARK(BM_TerLevelEditorFilterClick)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
