/*
 * Times the making and filling of scale questions, with one benchmark for each of the three
 * question types. Each benchmark passes its type to a shared function, which refills the
 * program-wide scale data, builds a wide level from it, seeds the random numbers and times the
 * drill. The scale data must be filled before the level copies its scales.
 */
#include "../drill_question_timing.h"
#include "bench_scales.h"
#include "notation/notation_bench_main.h"

#include "core/random/random.h"
#include "topics/z_sca/z_sca_assessor.h"
#include "topics/z_sca/z_sca_drill.h"
#include "topics/z_sca/z_sca_level.h"

#include <QtCore/QLoggingCategory>

namespace {

constexpr int ZScaQuestions = 10000;

// A level over ten scales in every key signature, three clefs and all directions, asking
// the one question type.
void makeZScaQuestions(benchmark::State &state, int type)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    // Ten takes each row of the scale table once, numbered 1 to 10.
    fillBenchScales(10);
    TZScaLevel level;
    // The type doubles as the position of its flag: type 1 gives {false, true, false}. A value
    // outside 0 to 2 would leave no type switched on.
    level.questionTypes = {type == 0, type == 1, type == 2};
    level.clefs.treble = true;
    level.clefs.bass = true;
    level.clefs.alto = true;
    level.keySigs.sharps.fill(true);
    level.keySigs.flats.fill(true);
    level.scales.scaleUp = true;
    level.scales.scaleDown = true;
    level.scales.scaleUpDown = true;
    level.scales.scales = *TScaleData::instance();
    level.wrongNoteCount = 3;
    TZScaDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Each type starts from the same seed, so its questions don't depend on which benchmarks ran
    // before.
    TRandom::seed(1);
    timeEachQuestion(state, ZScaQuestions, [&drill](int) { return makeAndFillQuestion<TZScaAssessor>(drill); });
}

} // namespace

// Target for each type: a mean of at most 0.2 ms.
static void BM_ScaleClickInQuestions(benchmark::State &state)
{
    makeZScaQuestions(state, TZScaDrill::NotateQuestion);
}
BENCHMARK(BM_ScaleClickInQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_ScaleFixQuestions(benchmark::State &state)
{
    makeZScaQuestions(state, TZScaDrill::FixQuestion);
}
BENCHMARK(BM_ScaleFixQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_ScaleIdentifyQuestions(benchmark::State &state)
{
    makeZScaQuestions(state, TZScaDrill::IdentifyQuestion);
}
BENCHMARK(BM_ScaleIdentifyQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return notationBenchmarksRun(argc, argv);
}
