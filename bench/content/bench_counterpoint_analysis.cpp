// The counterpoint analysis of a 32-bar third-species answer, as the drill runs it for every
// check: validation, the note lists, pairs and triples, the 40 rules of the species under
// their default settings, the editable filter and the marks. The answer is not laid out.
// Target: under 2 ms median.

#include "../../tests/content/counterpoint/support/counterpoint_scores.h"

#include "content/counterpoint/analysis/analysis.h"

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_AnalyseThirdSpecies(benchmark::State &state)
{
    TNotationScore score;
    CounterpointFixture::longThirdSpecies(score, int(state.range(0)));
    TCounterpoint::QuestionType question;
    question.reset();
    question.species = QStringLiteral("third");
    TCounterpoint::Analysis analysis;
    analysis.setQuestionType(question);
    qsizetype notes = 0;
    for (auto _ : state) {
        if (!analysis.analyse(&score)) {
            state.SkipWithError(qPrintable(analysis.errorTexts.join(QLatin1Char('\n'))));
            return;
        }
        notes = analysis.notes.size();
        benchmark::DoNotOptimize(notes);
    }
    state.counters["notes"] = double(notes);
    state.counters["pairs"] = double(analysis.notePairs.size());
}

} // namespace

BENCHMARK(BM_AnalyseThirdSpecies)->Arg(32)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
