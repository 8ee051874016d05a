/*
 * Times interval questions of each type on their own, then the marking of a mixed set of stored
 * answers. All benchmarks share one level setup, whose three flags decide which types the drill
 * may ask. For the marking run, storeZIntAnswers plays the student: it makes each question, stores
 * the assessor as JSON and adds a right or wrong answer in the form that the question type calls
 * for. Only then does the timed marking begin.
 */
#include "../drill_question_timing.h"
#include "notation/notation_bench_main.h"

#include "content/music/interval.h"
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_question.h"
#include "topics/z_int/z_int_assessor.h"
#include "topics/z_int/z_int_drill.h"
#include "topics/z_int/z_int_level.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QLoggingCategory>

#include <vector>

using namespace TIntervalNameNS;

namespace {

constexpr int ZIntQuestions = 10000;

// A level from a random note in three clefs, with the simple intervals, the tritone and a
// few compound ones, up and down, asking the question types given.
void setUpZIntLevel(TZIntLevel &level, bool identify, bool notate, bool inverse)
{
    level.identifyQuestion = identify;
    level.notateQuestion = notate;
    level.inverseQuestion = inverse;
    level.clefs.treble = true;
    level.clefs.bass = true;
    level.clefs.alto = true;
    level.startRandom = true;
    level.startTonic = false;
    level.intervals.selections.clear();
    // Each of the 16 intervals goes in twice, once per direction, which gives 32 selections.
    for (const int interval : {intMin2, intMaj2, intMin3, intMaj3, intPer4, intTritone, intPer5, intMin6, intMaj6,
                               intMin7, intMaj7, intPer8, intMaj9, intMin10, intMaj10, intPer12}) {
        level.intervals.selections.append({TZIntLevel::RandomAscending, interval});
        level.intervals.selections.append({TZIntLevel::RandomDescending, interval});
    }
}

// Questions of one type made and filled in for the form, with the assessor the runner
// keeps. Target: a mean under 0.2 ms, none over 50 ms.
void makeZIntQuestions(benchmark::State &state, int type)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TZIntLevel level;
    // One comparison at most is true, so the level offers a single type and the times belong to
    // that type alone.
    setUpZIntLevel(level, type == TZIntDrill::IdentifyQuestion, type == TZIntDrill::NotateQuestion,
               type == TZIntDrill::InverseQuestion);
    TZIntDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Seeded once before the first question. Each later question continues the same random
    // sequence, which is why the lambda ignores its index.
    TRandom::seed(1);
    timeEachQuestion(state, ZIntQuestions, [&drill](int) { return makeAndFillQuestion<TZIntAssessor>(drill); });
}

// Questions of all three types as the runner stores them, every other one answered right.
QString storeZIntAnswers(std::vector<TStoredAnswer> &stored)
{
    TZIntLevel level;
    setUpZIntLevel(level, true, true, true);
    TZIntDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(2);
    for (int i = 0; i < StoredAnswers; ++i) {
        // The error text goes back to the caller, which skips the benchmark. An empty string at
        // the end means that the whole list was stored.
        if (const QString error = drill.generateQuestion(); !error.isEmpty())
            return error;
        TDrill::Question question;
        TZIntAssessor assessor;
        drill.fillQuestion(question, &assessor);
        TStoredAnswer entry;
        entry.question = qobjectToJson(&assessor, jsonExcludedNames()).toObject();
        const bool right = i % 2 == 0;
        // Notation questions are answered with a score, the other types with a position in the
        // list of choices.
        if (drill.questionType == TZIntDrill::NotateQuestion) {
            TMidiPlayList notes = drill.correctNotes;
            if (!right) {
                notes.clear();
                notes.addPitch(drill.startPitch, 0);
                // The wrong answer must differ from the interval asked: a fifth is answered with a
                // major second, and a major second with a minor third.
                const int other = drill.interval == intMaj2 ? intMin3 : intMaj2;
                // The wrong note is written upwards whatever the direction of the question,
                // starting from the question's own first note.
                notes.addPitch(spelledPitchAtInterval(drill.startPitch, other, TDirectionNS::dirUp), 1);
            }
            entry.answer.notation = QSharedPointer<TNotationScore>::create();
            // The answer score starts empty, so it needs a part with the question's clef before
            // the notes are loaded into it.
            TNotationPart *part = entry.answer.notation->PartAdd(-1);
            part->ClefSet(drill.clef);
            part->PlayNotesLoad(notes, nullptr, 0, TNotationStemDirectionNS::StemEither, true);
        } else {
            const QList<int> offered = assessor.values();
            // The stored choice is the position among the offered intervals, not the interval's
            // own number. With five offered and the right one at 4, the wrong answer is (4 + 1) %
            // 5 = 0.
            const int correct = int(offered.indexOf(drill.correctInterval));
            entry.answer.choice = right ? correct : (correct + 1) % int(offered.size());
        }
        stored.push_back(entry);
    }
    return {};
}

} // namespace

static void BM_IntervalIdentifyQuestions(benchmark::State &state)
{
    makeZIntQuestions(state, TZIntDrill::IdentifyQuestion);
}
BENCHMARK(BM_IntervalIdentifyQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_IntervalNotateQuestions(benchmark::State &state)
{
    makeZIntQuestions(state, TZIntDrill::NotateQuestion);
}
BENCHMARK(BM_IntervalNotateQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_IntervalInverseQuestions(benchmark::State &state)
{
    makeZIntQuestions(state, TZIntDrill::InverseQuestion);
}
BENCHMARK(BM_IntervalInverseQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

// 900 stored answers read back and marked with their feedback (scores and playback).
// Target: under 2 s.
static void BM_IntervalStoredAnswers900(benchmark::State &state)
{
    // Turns off the info messages of the task results as well as debug output, so that neither is
    // written while answers are marked.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.task_result.info=false"));
    std::vector<TStoredAnswer> stored;
    // Storing happens outside the timed marking, and a failure here skips the benchmark with the
    // drill's own message.
    if (const QString error = storeZIntAnswers(stored); !error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    assessStoredAnswers<TZIntAssessor>(state, stored, StoredAnswers / 2);
}
// No iteration count is fixed, so the library chooses how often to repeat the marking. The
// question benchmarks above run once, as one pass already covers 10,000 questions.
BENCHMARK(BM_IntervalStoredAnswers900)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return notationBenchmarksRun(argc, argv);
}
