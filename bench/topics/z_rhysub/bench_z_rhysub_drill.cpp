#include "../drill_question_timing.h"
#include "notation/notation_bench_main.h"

#include "core/random/random.h"
#include "topics/z_rhysub/z_rhysub_assessor.h"
#include "topics/z_rhysub/z_rhysub_drill.h"
#include "topics/z_rhysub/z_rhysub_level.h"

#include <QtCore/QLoggingCategory>

namespace {

constexpr int ZRhySubQuestions = 10000;

} // namespace

// Questions of a level of every plain and dotted note value from the whole to the
// thirty-second with their rests, made and filled in for the form with the assessor the
// runner keeps. Target: a mean of at most 0.5 ms.
static void BM_RhythmSubdivisionQuestions(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TZRhySubLevel level;
    for (const int value : {1, 2, 4, 8, 16, 32}) {
        for (const bool rest : {false, true}) {
            level.durations.durations.append(TDuration(value, 0, rest));
            if (value >= 2 && value <= 8)
                level.durations.durations.append(TDuration(value, 1, rest));
        }
    }
    TZRhySubDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(1);
    timeEachQuestion(state, ZRhySubQuestions, [&drill](int) { return makeAndFillQuestion<TZRhySubAssessor>(drill); });
}
BENCHMARK(BM_RhythmSubdivisionQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return notationBenchmarksRun(argc, argv);
}
