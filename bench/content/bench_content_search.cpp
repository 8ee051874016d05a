/*
 * Times one three-word question search over a library of files and questions, once with the global
 * thread pool as configured and once cut to one thread. Both benchmarks go through the same
 * helper, so the thread count is their sole difference.
 */
#include "content/search/content_search.h"
#include "question_search_library.h"

#include <QtCore/QThreadPool>

#include <benchmark/benchmark.h>

namespace {

using TQuestionSearchBench::files;
using TQuestionSearchBench::questions;

void searchWithThreads(benchmark::State &state, int threads)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const int before = pool->maxThreadCount();
    // Zero keeps the pool's own limit. The old limit is put back at the end because the whole
    // process shares this pool.
    if (threads > 0)
        pool->setMaxThreadCount(threads);
    TContentSearch search(files(), questions());
    TContentSearch::SearchParams params;
    params.appNum = 2;
    qsizetype found = 0;
    for (auto _ : state) {
        found = search.searchForQuestionSelect(QStringLiteral("cadence minuet baroque"), params).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
    pool->setMaxThreadCount(before);
}

// Target: under 150 ms on the global pool.
void BM_QuestionSearchThreeTerms(benchmark::State &state)
{
    searchWithThreads(state, 0);
}
BENCHMARK(BM_QuestionSearchThreeTerms)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same on one pool thread, as the reference for the pool's gain.
void BM_QuestionSearchThreeTermsOneThread(benchmark::State &state)
{
    searchWithThreads(state, 1);
}
BENCHMARK(BM_QuestionSearchThreeTermsOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
