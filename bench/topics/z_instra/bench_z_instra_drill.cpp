/*
 * Times the generation of eight-bar transposition questions, one per seed, and reports mean, 99th
 * percentile and slowest time as counters. The two benchmarks differ just in the question types
 * they pass to makeInsTraQuestions. They rely on main, which loads the instruments and melody
 * material first and leaves any load error in a variable that the benchmarks check before they
 * build a level.
 */
#include "bench_fixture.h"
#include "z_instra_drill_fixture.h"

#include "core/random/random.h"
#include "topics/drill/drill_question.h"
#include "topics/z_instra/z_instra_assessor.h"
#include "topics/z_instra/z_instra_drill.h"
#include "topics/z_instra/z_instra_level.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

namespace {

// Also the divisor of the mean and the base of the percentile index, so the statistics follow when
// it changes.
constexpr int InsTraSeeds = 10000;

// The insTraSupplied instruments and melody material, loaded in main once the application
// exists and gone before it ends.
std::optional<TPackagedTimeSignatures> insTraSupplied;
// Empty after a successful load. A failure doesn't stop main; each benchmark then reports itself
// as skipped with this text.
QString insTraLoadError;

// Every transposing instrument in every key, eight-bar melodies in keys of up to five
// accidentals, with the types given.
void setUpInsTraBenchLevel(TZInsTraLevel &level, const QString &types)
{
    // The instrument numbers come from the loaded catalogue, so the material has to be in place
    // before this runs.
    TInstrumentList transposing;
    TInstrumentData::instance().instruments.transposing(transposing);
    setUpLevel(level, types, transposing.numbers(), QStringLiteral("0 1# 1b 2# 2b 3# 3b 4# 4b 5# 5b shown"), 8, true);
    level.answerKeySig = true;
}

// One question for each of 10,000 seeds, generated and filled in for the form with the
// assessor the runner keeps, each timed. Target: the 99th percentile under 20 ms.
void makeInsTraQuestions(benchmark::State &state, const QString &types)
{
    if (!insTraLoadError.isEmpty()) {
        state.SkipWithError(qPrintable(insTraLoadError));
        return;
    }
    TZInsTraLevel level;
    setUpInsTraBenchLevel(level, types);
    TZInsTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    for (auto _ : state) {
        std::vector<double> times;
        times.reserve(InsTraSeeds);
        for (int seed = 1; seed <= InsTraSeeds; ++seed) {
            // Seeding comes before the clock starts and isn't counted. Building the question and
            // the assessor is counted.
            TRandom::seed(unsigned(seed));
            const auto start = std::chrono::steady_clock::now();
            const QString error = drill.generateQuestion();
            TDrill::Question question;
            TZInsTraAssessor assessor;
            // The && keeps fillQuestion from running after a failed generation.
            const bool filled = error.isEmpty() && drill.fillQuestion(question, &assessor);
            // Keeps the compiler from dropping work whose result is otherwise unused.
            benchmark::DoNotOptimize(question.notation.get());
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (!filled) {
                // The seed is named so that the failing question can be found. The part after the
                // colon is empty when filling failed rather than generation.
                state.SkipWithError(qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(error)));
                return;
            }
        }
        // Both the percentile and the maximum are read by position, so they need ascending order.
        std::sort(times.begin(), times.end());
        double total = 0;
        for (const double ms : times)
            total += ms;
        state.counters["mean_ms"] = total / InsTraSeeds;
        // With 10,000 times the index is 9900, which leaves 99 entries above it.
        state.counters["p99_ms"] = times.at(std::size_t(InsTraSeeds * 99 / 100));
        state.counters["max_ms"] = times.back();
    }
}

} // namespace

static void BM_InsTraChosenEightBars(benchmark::State &state)
{
    makeInsTraQuestions(state, QStringLiteral("12"));
}
BENCHMARK(BM_InsTraChosenEightBars)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_InsTraWrittenEightBars(benchmark::State &state)
{
    makeInsTraQuestions(state, QStringLiteral("34"));
}
BENCHMARK(BM_InsTraWrittenEightBars)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    // Runs before the application object exists, and a failure ends the program before anything is
    // loaded. The folder is declared first, so it is removed after the application is gone.
    if (!isolateBenchProgramData(folder))
        return 1;
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.info=false"));
    insTraSupplied.emplace();
    insTraLoadError = loadInsTraMaterial(*insTraSupplied);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Without this the material would live until static destruction, after the application object
    // has been destroyed.
    insTraSupplied.reset();
    return 0;
}
