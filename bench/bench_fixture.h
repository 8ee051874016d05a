#pragma once

#include <benchmark/benchmark.h>

#include <QtCore/QString>

// The one fixture of a benchmark program, started on first use and kept for the whole run.
// T has `bool start()` and a `QString error`; when it cannot start, the asking benchmark is
// skipped with that error and null comes back.
template<class T>
T *startedBenchFixture(benchmark::State &state)
{
    static T made;
    static const bool started = made.start();
    if (started)
        return &made;
    state.SkipWithError(qPrintable(made.error.isEmpty() ? QStringLiteral("fixture failed") : made.error));
    return nullptr;
}
