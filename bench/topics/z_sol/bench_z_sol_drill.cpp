/*
 * Measures two sides of a hand-sign drill: making questions with their form data, and reading
 * stored answers back for marking. Both benchmarks follow the same order: install the signs, give
 * the drill its level, set the syllables, seed the random generator, and only then generate. The
 * second builds its stored answers before handing them to the shared timing helper, so that
 * preparation is not part of the helper's work.
 */
#include "../drill_question_timing.h"
#include "z_sol_fixture.h"

#include "core/random/random.h"
#include "topics/z_sol/z_sol_assessor.h"
#include "topics/z_sol/z_sol_drill.h"
#include "topics/z_sol/z_sol_level.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

#include <vector>

namespace {

constexpr int ZSolQuestions = 10000;

} // namespace

// 10,000 seeded hand-sign questions over every degree, made and filled in for the form with
// the assessor the runner keeps. Target: a mean under 0.2 ms, none over 50 ms.
static void BM_SolQuestions(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    installFixtureSigns({1, 2, 3, 4, 5, 6, 7});
    TZSolLevel level;
    TZSolDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    setDefaultSyllables(drill.options.solfege);
    // A fixed seed after the set-up gives each run the same question sequence, so timings stay
    // comparable.
    TRandom::seed(1);
    timeEachQuestion(state, ZSolQuestions, [&drill](int) { return makeAndFillQuestion<TZSolAssessor>(drill); });
}
BENCHMARK(BM_SolQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

// 900 stored answers, every other one right, read back and marked with their feedback.
static void BM_SolStoredAnswers900(benchmark::State &state)
{
    installFixtureSigns({1, 2, 3, 4, 5, 6, 7});
    TZSolLevel level;
    TZSolDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    setDefaultSyllables(drill.options.solfege);
    TRandom::seed(2);
    std::vector<TStoredAnswer> stored;
    for (int i = 0; i < StoredAnswers; ++i) {
        // A non-empty return is the error text; the benchmark then stops instead of storing a
        // half-made question.
        if (const QString error = drill.generateQuestion(); !error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        TDrill::Question question;
        // A fresh assessor for each entry keeps one question's values out of the next one's JSON.
        TZSolAssessor assessor;
        drill.fillQuestion(question, &assessor);
        TStoredAnswer entry;
        entry.question = qobjectToJson(&assessor, jsonExcludedNames()).toObject();
        // Even entries keep the right degree; odd ones take the next, and the modulo wraps the
        // last degree to 0, so a wrong answer is still a valid choice.
        entry.answer.choice = i % 2 == 0 ? assessor.choice() : (assessor.choice() + 1) % TZSolLevel::DegreeCount;
        stored.push_back(entry);
    }
    // The last argument matches the even indices above: 900 entries give 450 right answers.
    assessStoredAnswers<TZSolAssessor>(state, stored, StoredAnswers / 2);
}
BENCHMARK(BM_SolStoredAnswers900)->Unit(benchmark::kMillisecond);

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
