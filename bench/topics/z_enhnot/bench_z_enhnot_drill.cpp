/*
 * Times the making of enharmonic questions, chosen and entered, with main leaving start-up to the
 * shared notation runner. Each benchmark passes a type and a double accidentals flag to
 * makeZEnhNotQuestions, which builds a level and a drill and times each question from a fixed
 * seed.
 */
#include "../drill_question_timing.h"
#include "notation/notation_bench_main.h"

#include "content/music/note_name.h"
#include "core/random/random.h"
#include "topics/z_enhnot/z_enhnot_assessor.h"
#include "topics/z_enhnot/z_enhnot_drill.h"
#include "topics/z_enhnot/z_enhnot_level.h"

#include <QtCore/QLoggingCategory>

namespace {

constexpr int ZEnhNotQuestions = 10000;

// Every spelling in the four clefs; with or without double accidentals in the answers,
// which without them leaves the fewest choices to draw from.
void makeZEnhNotQuestions(benchmark::State &state, int type, bool doubles)
{
    // Set here because main hands straight over to the runner; it has to come before the timing,
    // or debug output could be counted in it.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TZEnhNotLevel level;
    // One of the two is true, according to the type passed in.
    level.questionTypes = {type == TZEnhNotDrill::ChooseType, type == TZEnhNotDrill::EnterType};
    level.clefs.treble = level.clefs.alto = level.clefs.tenor = level.clefs.bass = true;
    level.allowDoubleFlat = level.allowDoubleSharp = doubles;
    // nnNone ends the range and isn't added itself.
    for (int note = 0; note < TNoteNameNS::nnNone; ++note)
        level.notes.append(TNoteName(note));
    TZEnhNotDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(1);
    timeEachQuestion(state, ZEnhNotQuestions, [&drill](int) { return makeAndFillQuestion<TZEnhNotAssessor>(drill); });
}

} // namespace

// Target for each: a mean under 0.2 ms, none over 50 ms.
static void BM_EnharmonicChoiceQuestions(benchmark::State &state)
{
    makeZEnhNotQuestions(state, TZEnhNotDrill::ChooseType, false);
}
BENCHMARK(BM_EnharmonicChoiceQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_EnharmonicChoiceQuestionsDoubles(benchmark::State &state)
{
    // Differs from the benchmark above in the doubles flag alone, so the gap between their times
    // is the cost of the wider choice.
    makeZEnhNotQuestions(state, TZEnhNotDrill::ChooseType, true);
}
BENCHMARK(BM_EnharmonicChoiceQuestionsDoubles)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_EnharmonicEntryQuestions(benchmark::State &state)
{
    makeZEnhNotQuestions(state, TZEnhNotDrill::EnterType, false);
}
BENCHMARK(BM_EnharmonicEntryQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return notationBenchmarksRun(argc, argv);
}
