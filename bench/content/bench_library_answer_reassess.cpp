/*
 * Times reading stored drill answers back from JSON and assessing them again. Stored makes the
 * questions, gives each an answer and keeps the assessor and the answer as JSON text. The
 * benchmark rebuilds both objects from that text for each assessment, so nothing carries over from
 * the time the answers were made. Each answer is timed separately, because the target applies to
 * single answers and the benchmark's own figure covers all 50 together. The data lives in a global
 * that main fills after the application is made and empties before it ends.
 */
#include "../../tests/content/topics/support/library_level_drill.h"

#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_topic.h"
#include "core/json/json_value.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

using Q = TDrill::Question;
using Clock = std::chrono::steady_clock;

constexpr int AnswerCount = 50;

// One stored answer as a review reads it: the assessor's state and the answer, both as the
// JSON text they are kept in.
struct StoredAnswer
{
    QByteArray assessor;
    QByteArray answer;
};

// 50 library questions answered through the drill and stored: single and several-answer
// multiple choice, key signatures and tapping, right and wrong.
struct Stored
{
    TLibraryFixture fixture;
    QList<StoredAnswer> answers;
    QString error;

    bool start()
    {
        if (!fixture.open(error))
            return false;
        const QStringList bars{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C")};
        for (int n = 1; n <= AnswerCount; ++n) {
            // The remainder chooses the kind: 0 is multiple choice with a single answer, 1
            // multiple choice where all right choices must be selected, 2 a key signature and 3
            // tapping. Over 1 to 50 that gives 12, 13, 13 and 12 questions.
            const int kind = n % 4;
            TContentQuestionPtr question =
                fixture.addQuestion(n, kind == 2 ? Q::EnterKeySig : kind == 3 ? Q::Tap : Q::MultipleChoice);
            question->choiceMustSelectAllCorrect = kind == 1;
            if (kind < 2) {
                // Of the five choices 1 and 3 are right; the answers below are made up from these
                // indexes.
                for (int c = 0; c < 5; ++c)
                    TLibraryFixture::addChoice(question, QStringLiteral("Choice %1").arg(c), c % 2 == 1);
            }
            TGenericDrillAssessor assessor;
            TDrill::UserAnswer answer;
            if (kind < 2) {
                // Multiple choice goes through the drill's engine, whose getQuestion fills the
                // assessor with the question's choices. The run lasts only for this block; the
                // assessor outlives it and is stored afterwards.
                TLibraryLevelDrill run({n}, 1000004);
                run.drill.useLibraryQuestion();
                auto *engine = dynamic_cast<TGenericDrillInfo *>(run.drill.genericInfo.data());
                TDrill::Question drillQuestion;
                TTaskResult result;
                const QString generated = engine ? engine->generateQuestion() : QStringLiteral("no engine");
                if (!generated.isEmpty() || !engine->getQuestion(drillQuestion, assessor, result)) {
                    error = generated.isEmpty() ? result.fullMessage() : generated;
                    return false;
                }
                answer.choice = n % 5;
                // {1, 3} names exactly the right choices; when n is divisible by 3 the wrong
                // choice 2 is added. Question 5 is therefore answered with the right set and
                // question 9 with one choice too many.
                answer.choiceIndexes = n % 3 ? QList<int>{1, 3} : QList<int>{1, 2, 3};
            } else {
                // Key signature and tapping questions need no engine: the assessor is set up by
                // hand. Both kinds get the notation and the taps, and the question type tells them
                // apart.
                assessor.setQuestionValue(n);
                assessor.setQuestionType(question->questionType);
                auto score = QSharedPointer<TNotationScore>::create();
                score->LoadData(TLibraryFixture::nativeNotation({bars}));
                // Only the assessor's score gets this key signature; the answer's score below is
                // loaded from the same bars and left as it is.
                score->KeySigSetSigned(n % 5);
                assessor.setNotation(score);
                answer.notation = QSharedPointer<TNotationScore>::create();
                answer.notation->LoadData(TLibraryFixture::nativeNotation({bars}));
                Tapping::TapList taps;
                // The eight expected taps lie 256 apart, from 0 to 1792. The same item is then
                // moved by n mod 7 and added to the answer, so question 3 is tapped 3 late
                // throughout and question 7 exactly on time. The list holds copies, so the later
                // change does not reach the expected tap.
                for (int t = 0; t < 8; ++t) {
                    Tapping::TapItem tap;
                    tap.time = t * 256;
                    tap.question = true;
                    taps.append(tap);
                    tap.time += n % 7;
                    tap.question = false;
                    answer.tapping.append(tap);
                }
                assessor.setCorrectTimes(taps);
            }
            // Both objects are written with the same list of excluded names, and what is left out
            // here is not there when the answer is read back.
            const QJsonObject state = qobjectToJson(&assessor, jsonExcludedNames()).toObject();
            const QJsonObject given =
                gadgetToJson(&answer, TDrill::UserAnswer::staticMetaObject, jsonExcludedNames()).toObject();
            answers.append({QJsonDocument(state).toJson(QJsonDocument::Compact),
                            QJsonDocument(given).toJson(QJsonDocument::Compact)});
        }
        return true;
    }
};

// Made in main once the application exists and gone before it ends: its databases and the
// content registries it fills must not outlive Qt's own.
std::optional<Stored> made;

// The static local makes start run on the first call only, however often the benchmark function is
// entered. main must have filled made before that.
Stored &stored()
{
    static const bool started = made->start();
    Q_UNUSED(started)
    return *made;
}

// Takes the list by value, so sorting leaves the caller's order alone. The list must not be empty.
// With 250 times, 0.5 reads index 125 and 0.95 index 237; 1.0 would give 250, one past the end,
// and is held at 249.
double percentile(QList<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(fraction * double(values.size()))));
}

// Each stored answer read back from its JSON and assessed again, as a review or grading
// does. Reports per answer the median, the 95th percentile and the slowest in milliseconds
// (the target is under 50 ms each).
void BM_ReassessStoredAnswers(benchmark::State &state)
{
    // The leading colons are needed because the local variable hides the function of the same
    // name. The first call builds the answers here, before the timed loop.
    Stored *stored = &::stored();
    if (!stored->error.isEmpty()) {
        state.SkipWithError(qPrintable(stored->error));
        return;
    }
    QList<double> times;
    for (auto _ : state) {
        for (const StoredAnswer &entry : std::as_const(stored->answers)) {
            // The clock starts before the JSON is parsed, so reading counts towards the time of
            // each answer.
            const Clock::time_point start = Clock::now();
            TGenericDrillAssessor assessor;
            TDrill::UserAnswer answer;
            const bool read = qobjectFromJson(QJsonDocument::fromJson(entry.assessor).object(), &assessor)
                && gadgetFromJson(QJsonDocument::fromJson(entry.answer).object(), &answer,
                                  TDrill::UserAnswer::staticMetaObject);
            TDrill::Feedback feedback;
            TTaskResult result;
            // An answer that could not be read is not assessed: the test stops at read, and the
            // message below then says so.
            if (!read || !assessor.assessAnswer(answer, feedback, result)) {
                state.SkipWithError(qPrintable(read ? result.fullMessage() : QStringLiteral("unreadable answer")));
                return;
            }
            benchmark::DoNotOptimize(feedback.correct);
            times.append(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["p95_ms"] = percentile(times, 0.95);
    state.counters["max_ms"] = percentile(times, 1.0);
}

// The fixed 5 iterations over 50 answers give 250 times for the percentiles.
BENCHMARK(BM_ReassessStoredAnswers)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    made.emplace();
    QLoggingCategory::setFilterRules(QStringLiteral("kd.*.debug=false\nkd.*.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    made.reset();
    return 0;
}
