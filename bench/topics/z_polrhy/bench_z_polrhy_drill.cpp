// 2,000 seeded polyrhythm questions made and filled in for the form, each timed (mean and
// slowest), on the packaged patterns, each tapped four times, with one hand and with two;
// and the two-hand assessment of 2,000 answers of five against four tapped sixteen times,
// one tap of each hand left out.

#include "../drill_question_timing.h"

#include "content/rhythm/poly_rhythm.h"
#include "core/random/random.h"
#include "packaged_time_signatures.h"
#include "topics/z_polrhy/z_polrhy_assessor.h"
#include "topics/z_polrhy/z_polrhy_drill.h"
#include "topics/z_polrhy/z_polrhy_level.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

namespace {

// Both question benchmarks and the assessment benchmark run this many rounds.
constexpr int ZPolRhyQuestions = 2000;

// Builds the level from the patterns main has already read into TPolyRhythmData; if that data were
// empty, the level would have no pattern to ask. With onlyPattern at 0 it takes every pattern,
// otherwise just the one whose number matches.
void fillLevel(TZPolRhyLevel &level, bool single, bool both, int repetitions, int onlyPattern = 0)
{
    level.setQuestionType(TZPolRhyLevel::QuestionSingle, single);
    level.setQuestionType(TZPolRhyLevel::QuestionBoth, both);
    level.patterns.clear();
    for (const QSharedPointer<TPolyRhythmPattern> &reference : TPolyRhythmData::instance()) {
        if (onlyPattern != 0 && reference->number != onlyPattern)
            continue;
        TZPolRhyLevel::Pattern pattern;
        pattern.patternNum = reference->number;
        pattern.repetitions = repetitions;
        pattern.accuracy = 5;
        // The tempo range comes from the pattern itself, so each is asked at its own default
        // speeds.
        pattern.tempoMin = reference->defaultTempoMin;
        pattern.tempoMax = reference->defaultTempoMax;
        level.patterns.append(pattern);
    }
}

void makeZPolRhyQuestions(benchmark::State &state, bool both)
{
    TZPolRhyLevel level;
    // Exactly one question type is switched on: both = false gives single = true, and both = true
    // gives single = false.
    fillLevel(level, !both, both, 4);
    TZPolRhyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Seeded after the set-up and just before the timing, so each benchmark draws the same
    // questions whatever ran earlier in the process.
    TRandom::seed(1);
    timeEachQuestion(state, ZPolRhyQuestions, [&drill](int) { return makeAndFillQuestion<TZPolRhyAssessor>(drill); });
}

// Turns the expected taps of one hand into a player's answer: each tap is copied with its question
// mark cleared, then the third is dropped. A list of one or two taps comes back whole, so a caller
// that counts on a missing tap needs at least three.
Tapping::TapList answered(const Tapping::TapList &expected)
{
    Tapping::TapList taps;
    for (Tapping::TapItem tap : expected) {
        tap.question = false;
        taps.append(tap);
    }
    if (taps.size() > 2)
        taps.removeAt(2);
    return taps;
}

} // namespace

// Target: a mean under 5 ms.
static void BM_OneHandQuestions(benchmark::State &state)
{
    makeZPolRhyQuestions(state, false);
}
BENCHMARK(BM_OneHandQuestions)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_TwoHandQuestions(benchmark::State &state)
{
    makeZPolRhyQuestions(state, true);
}
BENCHMARK(BM_TwoHandQuestions)->Unit(benchmark::kMillisecond)->Iterations(1);

// Five against four, sixteen times: 144 expected taps marked per answer.
static void BM_TwoHandAssessment(benchmark::State &state)
{
    TZPolRhyLevel level;
    // The pattern numbered 5 alone, 16 repetitions: 5 + 4 = 9 taps a round, and 9 * 16 = 144
    // expected taps over the two hands.
    fillLevel(level, false, true, 16, 5);
    TZPolRhyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(1);
    if (const QString error = drill.generateQuestion(); !error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    // Both answers are built once, outside the timed work, from the single question generated
    // above.
    const Tapping::TapList left = answered(drill.tapping->expectedTaps);
    const Tapping::TapList right = answered(drill.tapping->expectedTapsRight);
    timeEachQuestion(state, ZPolRhyQuestions, [&drill, &left, &right](int) {
        drill.tapping->recordedTaps = left;
        drill.tapping->recordedTapsRight = right;
        int expected = 0;
        int incorrect = 0;
        int correct = 0;
        const QString text = TZPolRhyDrill::assessTaps(*drill.tapping, expected, incorrect, correct);
        // One tap is missing in each hand, so 2 of the 144 must be marked wrong. Another result
        // returns a message, and the empty string means the marking came out as expected.
        if (expected != 144 || incorrect != 2 || text != QLatin1String("Incorrect."))
            return QStringLiteral("marked %1 of %2 wrong: %3").arg(incorrect).arg(expected).arg(text);
        return QString();
    });
}
BENCHMARK(BM_TwoHandAssessment)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    // Reads the patterns through the connection opened by data.load(), so it must follow the load
    // and come before the benchmarks, whose levels are filled from them.
    if (!TPolyRhythmData::instance().readDB(result, data.connection())) {
        qCritical().noquote() << result.fullMessage();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
