/*
 * Times the making of instrument key questions and the marking of stored answers to them. Both
 * benchmarks build their level with installInstruments and need no database. The second one makes
 * its questions through the same drill, saves each as JSON with a chosen answer, and then passes
 * the whole set to assessStoredAnswers.
 */
#include "../drill_question_timing.h"

#include "content/music/key.h"
#include "content/reference/instrument.h"
#include "core/random/random.h"
#include "topics/z_inskey/z_inskey_assessor.h"
#include "topics/z_inskey/z_inskey_drill.h"
#include "topics/z_inskey/z_inskey_level.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

#include <vector>

namespace {

constexpr int ZInsKeyQuestions = 10000;
constexpr int Instruments = 20;

// 20 instruments, each in one to four of the keys C, B flat, E flat and F, the first
// common; the level asks both types of all of them.
void installInstruments(TZInsKeyLevel &level)
{
    // Signed accidentals, flats below zero, in the order the comment above names the keys.
    const int keys[] = {0, -2, -3, -1};
    for (int i = 0; i < Instruments; ++i) {
        auto instrument = QSharedPointer<TInstrument>::create();
        instrument->number = i + 1;
        instrument->name.setSourceUtf8(QByteArray("Instrument ") + QByteArray::number(i + 1), false);
        // Instrument 0 gets one key, instrument 3 four and instrument 4 one again, which makes 50
        // ranges over the 20 instruments.
        for (int k = 0; k <= i % 4; ++k) {
            auto range = QSharedPointer<TInstrumentKeyRange>::create();
            // k stays below 4, so the numbers can't collide: the second instrument's two ranges
            // are 20 and 21.
            range->number = (i + 1) * 10 + k;
            range->instrumentNum = i + 1;
            // The starting key moves on with the instrument: i = 3 gives F, C, B flat and E flat.
            // With at most four steps no key comes twice for one instrument.
            range->key = TKey::fromSignedAccidentals(keys[(i + k) % 4], TTonalityNS::tonMajor);
            range->common = k == 0;
            range->instrument = instrument;
            instrument->keyRanges.append(range);
        }
        level.instruments.instruments.append(instrument);
    }
    level.questions = {true, true};
}

} // namespace

static void BM_InsKeyQuestions(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TZInsKeyLevel level;
    installInstruments(level);
    TZInsKeyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(1);
    timeEachQuestion(state, ZInsKeyQuestions, [&drill](int) { return makeAndFillQuestion<TZInsKeyAssessor>(drill); });
}
BENCHMARK(BM_InsKeyQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

// 900 stored answers, every other one right, read back and marked with their feedback.
static void BM_InsKeyStoredAnswers900(benchmark::State &state)
{
    TZInsKeyLevel level;
    installInstruments(level);
    TZInsKeyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(2);
    std::vector<TStoredAnswer> stored;
    for (int i = 0; i < StoredAnswers; ++i) {
        if (const QString error = drill.generateQuestion(); !error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        TDrill::Question question;
        // A new assessor for each question, so nothing from the last one gets into the saved JSON.
        TZInsKeyAssessor assessor;
        drill.fillQuestion(question, &assessor);
        TStoredAnswer entry;
        entry.question = qobjectToJson(&assessor, jsonExcludedNames()).toObject();
        const int count = int(question.choices->list.size());
        // Even entries take the right choice and odd ones the next, wrapping at the end: with four
        // choices, 3 becomes 0. This is wrong only if there are at least two choices.
        entry.answer.choice = i % 2 == 0 ? assessor.choice() : (assessor.choice() + 1) % count;
        stored.push_back(entry);
    }
    // Half the count is passed because the even entries are the right ones, 450 of 900.
    assessStoredAnswers<TZInsKeyAssessor>(state, stored, StoredAnswers / 2);
}
BENCHMARK(BM_InsKeyStoredAnswers900)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows, so whatever is left is a mistyped or unknown
    // argument and stops the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
