/*
 * Times the making of instrument-range questions and, separately, the marking of stored answers to
 * them. Both benchmarks build the same four-instrument level, hand it to a drill and seed the
 * random source with a fixed number before the first question, so each starts from a known point
 * in the random sequence. The first passes its generator to the shared per-question timer. The
 * second prepares its answers beforehand and gives the finished list to the shared marking
 * benchmark.
 */
#include "../drill_question_timing.h"

#include "content/music/key.h"
#include "content/reference/instrument.h"
#include "core/random/random.h"
#include "notation/model/notation_score.h"
#include "topics/z_insran/z_insran_assessor.h"
#include "topics/z_insran/z_insran_drill.h"
#include "topics/z_insran/z_insran_level.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

#include <vector>

namespace {

constexpr int ZInsRanQuestions = 10000;

// Four instruments of one key range each, from the bass to the treble, with a comfortable
// range inside a wider professional one; the drill reads nothing else.
void installRangeInstruments(TZInsRanLevel &level)
{
    // Each row is read by index as regular low, regular high, professional low, professional high,
    // so the order within a row matters. Row 0 gives E2 to G4 inside C2 to C5. The two lows may
    // coincide, as C3 does in the second row.
    const char *ranges[][4] = {{"E2", "G4", "C2", "C5"}, {"C3", "A5", "C3", "E6"},
                               {"G3", "D6", "G3", "C7"}, {"D4", "A6", "C4", "C7"}};
    level.rangeTypes = {true, true};
    level.instruments.instruments.clear();
    for (int i = 0; i < 4; ++i) {
        auto instrument = QSharedPointer<TInstrument>::create();
        instrument->number = i + 1;
        instrument->name.setText(QStringLiteral("Instrument %1").arg(i + 1));
        auto range = QSharedPointer<TInstrumentKeyRange>::create();
        range->number = i + 1;
        range->common = true;
        range->key = TKey::fromTonic(TTonalityNS::tonMajor, int(TNoteNameNS::nnC));
        range->rangeRegStart = QLatin1String(ranges[i][0]);
        range->rangeRegFinish = QLatin1String(ranges[i][1]);
        range->rangeProStart = QLatin1String(ranges[i][2]);
        range->rangeProFinish = QLatin1String(ranges[i][3]);
        range->instrument = instrument;
        instrument->keyRanges.append(range);
        level.instruments.instruments.append(instrument);
    }
}

} // namespace

// 10,000 seeded questions, made and filled in for the form with the assessor the runner
// keeps: the question's score of four bars and each bar's own score and sound.
static void BM_InsRanQuestions(benchmark::State &state)
{
    // Set before any question is made, since debug output written during generation would add to
    // the times.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TZInsRanLevel level;
    installRangeInstruments(level);
    TZInsRanDrill drill(nullptr, nullptr);
    // The level is handed over by address and declared before the drill, so it is destroyed after
    // it.
    drill.setSingleLevel(&level, {});
    TRandom::seed(1);
    timeEachQuestion(state, ZInsRanQuestions,
                     [&drill](int) { return makeAndFillQuestion<TZInsRanAssessor>(drill); });
}
BENCHMARK(BM_InsRanQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

// 900 stored answers, every other one right, read back and marked with their feedback.
static void BM_InsRanStoredAnswers900(benchmark::State &state)
{
    TZInsRanLevel level;
    installRangeInstruments(level);
    TZInsRanDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(2);
    std::vector<TStoredAnswer> stored;
    for (int i = 0; i < StoredAnswers; ++i) {
        // A question that can't be made ends the benchmark with its error before any marking is
        // timed.
        if (const QString error = drill.generateQuestion(); !error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        TDrill::Question question;
        TZInsRanAssessor assessor;
        drill.fillQuestion(question, &assessor);
        TStoredAnswer entry;
        // The assessor is turned into JSON after fillQuestion has worked on it, as the stored form
        // has to carry this question's data.
        entry.question = qobjectToJson(&assessor, jsonExcludedNames()).toObject();
        // Even entries name the right bar and odd ones the next, wrapping past the last: a right
        // choice of ChoiceCount - 1 gives 0.
        const int bar = i % 2 == 0 ? assessor.choice() : (assessor.choice() + 1) % TZInsRanDrill::ChoiceCount;
        entry.answer.notation = QSharedPointer<TNotationScore>::create();
        // Bar 2 is stored as "0,2".
        entry.answer.notation->librarySelectedMeasures = QStringLiteral("0,%1").arg(bar);
        stored.push_back(entry);
    }
    // Right answers fall on indexes 0, 2, 4 and so on, which is half of the list: 450 of 900.
    assessStoredAnswers<TZInsRanAssessor>(state, stored, StoredAnswers / 2);
}
BENCHMARK(BM_InsRanStoredAnswers900)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken its own flags out of argv by now, so whatever is left over is reported
    // and ends the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
