#pragma once

#include "core/json/json_value.h"
#include "core/task_result.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// Times every one of count calls of make(index), each making one question and answering
// an error text (empty when it made it), and reports the mean and the slowest call in
// milliseconds as the counters mean_ms and max_ms.
template<class Make>
void timeEachQuestion(benchmark::State &state, int count, Make &&make)
{
    for (auto _ : state) {
        double total = 0;
        double slowest = 0;
        for (int i = 0; i < count; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const QString error = make(i);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (!error.isEmpty()) {
                state.SkipWithError(qPrintable(QStringLiteral("question %1: %2").arg(i).arg(error)));
                return;
            }
            total += ms;
            slowest = std::max(slowest, ms);
        }
        state.counters["mean_ms"] = total / count;
        state.counters["max_ms"] = slowest;
    }
}

// Makes one question and fills it in for the form, with the assessor the runner keeps; the
// error text, empty when it made it.
template<class Assessor, class Drill>
QString makeAndFillQuestion(Drill &drill)
{
    const QString error = drill.generateQuestion();
    if (!error.isEmpty())
        return error;
    TDrill::Question question;
    Assessor assessor;
    if (!drill.fillQuestion(question, &assessor))
        return QStringLiteral("not filled");
    benchmark::DoNotOptimize(question.notation.get());
    return QString();
}

// How many answers a drill's stored-answer benchmark stores and then marks back.
constexpr int StoredAnswers = 900;

// A question as the runner stores it, with the student's answer.
struct TStoredAnswer
{
    QJsonObject question;
    TDrill::UserAnswer answer;
};

// Reads every stored question back into an assessor and marks its answer with the feedback;
// an error when one fails or when the right answers are not the expected count.
template<class Assessor>
void assessStoredAnswers(benchmark::State &state, const std::vector<TStoredAnswer> &stored, int expectedRight)
{
    for (auto _ : state) {
        int right = 0;
        for (const TStoredAnswer &entry : stored) {
            Assessor assessor;
            TDrill::Feedback feedback;
            TTaskResult result;
            if (!qobjectFromJson(entry.question, &assessor) || !assessor.assessAnswer(entry.answer, feedback, result)) {
                state.SkipWithError(qPrintable(result.fullMessage()));
                return;
            }
            right += feedback.correct ? 1 : 0;
        }
        if (right != expectedRight) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 right answers").arg(right)));
            return;
        }
    }
}
