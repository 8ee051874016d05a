#pragma once

#include <QtCore/QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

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
