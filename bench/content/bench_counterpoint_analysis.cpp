// The counterpoint analysis as the drill runs it for every check: validation, the note lists,
// pairs and triples, the 40 rules of the species under their default settings, the editable
// filter and the marks, on a 32-bar third-species and a 14-bar fifth-species answer that are
// not laid out (target: under 2 ms median); the drill's whole analysis with its interval
// labels and layout on a 16-bar answer (under 30 ms); and the score marks of 100 failures
// (under 5 ms).

#include "../../tests/content/counterpoint/support/counterpoint_scores.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/drill/drill.h"
#include "content/counterpoint/failures/counterpoint_score_marks.h"
#include "core/task_result.h"

#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

void analyseSpecies(benchmark::State &state, const QString &species, void (*build)(TNotationScore &, int))
{
    TNotationScore score;
    build(score, int(state.range(0)));
    TCounterpoint::QuestionType question;
    question.reset();
    question.species = species;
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
    state.counters["failures"] = double(analysis.results.size());
}

void BM_AnalyseThirdSpecies(benchmark::State &state)
{
    analyseSpecies(state, QStringLiteral("third"), CounterpointFixture::longThirdSpecies);
}

void BM_AnalyseFifthSpecies(benchmark::State &state)
{
    analyseSpecies(state, QStringLiteral("fifth"), CounterpointFixture::longFifthSpecies);
}

// The drill's check of a laid-out answer: analysis, feedback rows and the interval labels
// cleared and written again.
void BM_DrillAnalyseWithLabels(benchmark::State &state)
{
    TNotationScore score;
    CounterpointFixture::longThirdSpecies(score, int(state.range(0)));
    CounterpointFixture::layOut(score);
    TCounterpoint::Drill drill;
    drill.setRulesJson("{}");
    drill.setSpecies(QStringLiteral("third"));
    for (auto _ : state) {
        TTaskResult result;
        if (!drill.analyse(result, &score, QJsonObject())) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            return;
        }
    }
    state.counters["failures"] = double(drill.analysis.results.size());
}

// Every failure of a long faulty answer selected and marked on its score.
void BM_MarkScoreFailures(benchmark::State &state)
{
    TNotationScore score;
    CounterpointFixture::longThirdSpecies(score, 64);
    CounterpointFixture::layOut(score);
    TCounterpoint::Drill drill;
    drill.setRulesJson("{}");
    drill.setSpecies(QStringLiteral("third"));
    TTaskResult result;
    if (!drill.analyse(result, &score, QJsonObject())) {
        state.SkipWithError(qPrintable(result.fullMessage()));
        return;
    }
    // Failures are selected in order until the score carries the wanted number of marks.
    QSet<int> selection;
    for (const TCounterpoint::RuleResult &failure : std::as_const(drill.analysis.results)) {
        TCounterpoint::markScoreFailures(drill, &score, selection);
        if (score.feedbackItems.size() >= state.range(0))
            break;
        selection.insert(failure.failureId);
    }
    TCounterpoint::markScoreFailures(drill, &score, selection);
    if (score.feedbackItems.size() < state.range(0)) {
        state.SkipWithError("the answer has too few failure marks");
        return;
    }
    for (auto _ : state) {
        TCounterpoint::markScoreFailures(drill, &score, selection);
        benchmark::DoNotOptimize(score.feedbackItems.size());
    }
    state.counters["marks"] = double(score.feedbackItems.size());
}

} // namespace

BENCHMARK(BM_AnalyseThirdSpecies)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalyseFifthSpecies)->Arg(14)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrillAnalyseWithLabels)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkScoreFailures)->Arg(100)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // Layout measures the music font, which needs the GUI application.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
