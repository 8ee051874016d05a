#include "../drill_question_timing.h"

#include "content/reference/guitar_symbol.h"
#include "core/random/random.h"
#include "topics/z_guisym/z_guisym_assessor.h"
#include "topics/z_guisym/z_guisym_drill.h"
#include "topics/z_guisym/z_guisym_level.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

namespace {

constexpr int ZGuiSymQuestions = 10000;
constexpr int Symbols = 41;

// The global symbol list holds as many symbols as the supplied one, each in the level.
void setUpSymbols(TZGuiSymLevel &level)
{
    TGuitarSymbolData &all = TGuitarSymbolData::instance();
    all.clear();
    level.symbols.clear();
    for (int number = 1; number <= Symbols; ++number) {
        auto *symbol = new TGuitarSymbol;
        symbol->number = number;
        symbol->chord = QStringLiteral("C%1").arg(number);
        symbol->barre = number % 3 == 0;
        symbol->description = symbol->barre ? symbol->chord + QStringLiteral(" (Barre)") : symbol->chord;
        symbol->strings = {QStringLiteral("O"), QStringLiteral("P1"), QStringLiteral("O"), QStringLiteral("P2"),
                           QStringLiteral("P3"), QStringLiteral("U")};
        all.append(symbol);
        level.symbols.append(number);
    }
}

} // namespace

// Questions made and filled in for the form, with the assessor the runner keeps. Target: a
// mean under 0.5 ms.
static void BM_GuiSymQuestions(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TZGuiSymLevel level;
    setUpSymbols(level);
    TZGuiSymDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(1);
    timeEachQuestion(state, ZGuiSymQuestions, [&drill](int) { return makeAndFillQuestion<TZGuiSymAssessor>(drill); });
}
BENCHMARK(BM_GuiSymQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
