// 10,000 seeded metre recognition questions made and filled in for the form, each timed
// (mean and slowest), on the packaged metres and rhythm fragments: every question type
// over simple and compound metres of two or three bars.

#include "../drill_question_timing.h"

#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "core/random/random.h"
#include "packaged_time_signatures.h"
#include "topics/z_metrec/z_metrec_assessor.h"
#include "topics/z_metrec/z_metrec_drill.h"
#include "topics/z_metrec/z_metrec_level.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

namespace {

constexpr int ZMetRecQuestions = 10000;

} // namespace

// Target: a mean of 0.5 ms at most.
static void BM_MetreQuestions(benchmark::State &state)
{
    TZMetRecLevel level;
    level.questionTypes = {true, true, true};
    for (const int timeSig : {6, 7, 8, 20, 22, 23}) {
        auto *record = new TLevelRhythmTimeSig;
        record->timeSig = timeSig;
        record->notes = timeSig < 20 ? QList<TDuration>{TDuration(4), TDuration(8), TDuration(2), TDuration(4, 1)}
                                     : QList<TDuration>{TDuration(8), TDuration(4), TDuration(4, 1)};
        record->numberBar = 2;
        record->numberBarMax = 3;
        level.rhythm.timeSigs.append(record);
    }
    TZMetRecDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(1);
    timeEachQuestion(state, ZMetRecQuestions, [&drill](int) { return makeAndFillQuestion<TZMetRecAssessor>(drill); });
}
BENCHMARK(BM_MetreQuestions)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    if (!TRhy_DBFragmentList::instance().loadRhythmData(result, data.connection())) {
        qCritical().noquote() << result.fullMessage();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
