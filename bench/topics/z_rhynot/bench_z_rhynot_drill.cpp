#include "../drill_question_timing.h"
#include "notation/notation_bench_main.h"

#include "core/random/random.h"
#include "topics/z_rhynot/z_rhynot_assessor.h"
#include "topics/z_rhynot/z_rhynot_drill.h"
#include "topics/z_rhynot/z_rhynot_level.h"

#include <QtCore/QLoggingCategory>

namespace {

constexpr int ZRhyNotQuestions = 10000;

} // namespace

// Questions of the widest level (every note and rest the editor offers) made and filled in
// for the form, with the assessor the runner keeps, in both terminologies. Target: a mean
// of at most 0.5 ms.
static void BM_NoteValueQuestions(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TZRhyNotLevel level;
    for (const bool rest : {false, true}) {
        for (const int value : {1, 2, 4, 8, 16, 32})
            level.duration.durations.append(TDuration(value, 0, rest));
        for (const int value : {2, 4, 8, 16})
            level.duration.durations.append(TDuration(value, 1, rest));
    }
    TZRhyNotDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    drill.options.rhythmUS = true;
    drill.options.rhythmUK = true;
    TRandom::seed(1);
    timeEachQuestion(state, ZRhyNotQuestions, [&drill](int) { return makeAndFillQuestion<TZRhyNotAssessor>(drill); });
}
BENCHMARK(BM_NoteValueQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return notationBenchmarksRun(argc, argv);
}
