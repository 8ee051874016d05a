// 1,000 seeded beaming questions made and filled in for the form, each timed, over four
// bars of 4/4 with quarters, eighths and sixteenths and every grouping of 4/4 enabled, so
// that every rhythm is beamed once per grouping and compared with the beamings kept.

#include "../drill_question_timing.h"

#include "content/drill_options.h"
#include "content/music/time_sig_data.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "core/random/random.h"
#include "packaged_time_signatures.h"
#include "topics/z_bea/z_bea_assessor.h"
#include "topics/z_bea/z_bea_drill.h"
#include "topics/z_bea/z_bea_level.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int ZBeaQuestions = 1000;
// The number the time signature is looked up by, and the key of its entries in the options'
// groupings; it is not a count of beats.
constexpr int CommonTime = 8;
constexpr int SuppliedOptions = 47;

// Filled by main before the benchmarks run, since the benchmark function receives nothing but its
// state.
TDrillOptions gOptions;

} // namespace

// Target: the 95th percentile under 100 ms.
static void BM_BeamingQuestions(benchmark::State &state)
{
    TZBeaLevel level;
    auto *record = new TLevelRhythmTimeSig;
    record->timeSig = CommonTime;
    record->notes = {TDuration(4), TDuration(8), TDuration(16)};
    record->numberBar = 4;
    record->numberBarMax = 4;
    level.rhythm.timeSigs.append(record);
    TZBeaDrill drill(nullptr, nullptr);
    drill.options = gOptions;
    drill.setSingleLevel(&level, {});
    // Seeded once, outside the loop: a second iteration would carry on the random sequence and
    // time different questions. The single iteration set at registration keeps the run repeatable.
    TRandom::seed(1);
    for (auto _ : state) {
        std::vector<double> times;
        times.reserve(ZBeaQuestions);
        for (int i = 0; i < ZBeaQuestions; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const QString error = makeAndFillQuestion<TZBeaAssessor>(drill);
            // The clock stops before the error is looked at, and the time covers generating,
            // filling in and destroying the question and its assessor inside the helper.
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            // One failed question ends the benchmark before the counters are set, so reported
            // figures always stand for 1,000 questions that were made.
            if (!error.isEmpty()) {
                state.SkipWithError(qPrintable(QStringLiteral("question %1: %2").arg(i).arg(error)));
                return;
            }
        }
        std::sort(times.begin(), times.end());
        double total = 0;
        for (const double ms : times)
            total += ms;
        state.counters["mean_ms"] = total / ZBeaQuestions;
        // Index 950 of the sorted times, so 49 slower questions can lie above the figure compared
        // with the target; max_ms shows how far the slowest went.
        state.counters["p95_ms"] = times.at(std::size_t(ZBeaQuestions * 95 / 100));
        state.counters["max_ms"] = times.back();
    }
}
BENCHMARK(BM_BeamingQuestions)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TPackagedTimeSignatures data;
    if (const QString error = data.load(); !error.isEmpty()) {
        qCritical().noquote() << error;
        return 1;
    }
    TTaskResult result;
    // The rhythm fragments are read first, and the options only if that succeeded; either failure
    // leaves its message in result.
    if (!TRhy_DBFragmentList::instance().loadRhythmData(result, data.connection())
        || !gOptions.readOptions(result, data.connection(), SuppliedOptions)) {
        qCritical().noquote() << result.fullMessage();
        return 1;
    }
    // Drops what the supplied options hold for 4/4 before the loop enters each grouping number of
    // that signature, so the enabled groupings come from the time signature data alone. Other time
    // signatures keep their supplied groupings. This has to happen before the benchmarks run,
    // because the drill takes its options from gOptions there.
    gOptions.groupings.remove(CommonTime);
    for (const TTimeSigGrouping &grouping : TTimeSigData::timeSig(CommonTime).groupings)
        gOptions.groupings.insert(CommonTime, grouping.groupingNum);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
