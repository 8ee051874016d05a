#include "application/course_runner/course_runner_entry.h"

#include "core/random/random.h"
#include "core/task_result.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

#include <benchmark/benchmark.h>

namespace {

constexpr int LibraryQuestions = 2000;
constexpr int Threads = 200;
constexpr int Asked = 500;

// A library drill of 2,000 questions in 200 threads of ten, the threads interleaved in the
// entry's list, asking 500 with one question of a thread removing the others.
TCourseEntryPtr largeLibraryEntry()
{
    auto entry = TCourseEntryPtr::create();
    entry->COURSE_NUM = 1000001;
    entry->ENTRY_NUM = 1;
    entry->setEntryType(TCourseTypeEnumNS::TCourseEntryType::cetDrillLibrary);
    const TCourseEntryDrillPtr drill = entry->drill();
    drill->QUESTIONS = Asked;
    drill->THREADING_ACTION = TCourseEntryDrill::RemoveOthers;
    for (int number = 1; number <= LibraryQuestions; ++number)
        drill->contentQuestions.append({number, QStringLiteral("Thread %1").arg(number % Threads)});
    return entry;
}

} // namespace

// The draw of one entry's questions when an attempt starts; to stay under 20 ms.
void BM_ChooseQuestionsRemoveOthers(benchmark::State &state)
{
    TCourseRunnerEntry run(largeLibraryEntry());
    unsigned seed = 0;
    for (auto _ : state) {
        TRandom::seed(++seed);
        // A drawn entry keeps its numbers; a new draw starts from unnumbered records.
        for (const TCourseRunnerQuestionPtr &question : std::as_const(run.questions))
            question->questionNum = 0;
        TTaskResult result;
        if (!run.chooseQuestions(result, nullptr, false)) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            return;
        }
        benchmark::DoNotOptimize(run.questions.last()->questionNum);
    }
}
BENCHMARK(BM_ChooseQuestionsRemoveOthers)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
