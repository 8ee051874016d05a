#pragma once

#include "bench_fixture.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

#include <functional>

// The whole of a benchmark program that runs the desktop program's widgets: its data kept off
// the user's files (isolateBenchProgramData), a widget application, the logging rules, then
// prepare, if given, once the application exists and before the benchmarks run; after them,
// while the application still exists, the fixtures go (releaseBenchFixtures) and then finish,
// if given, frees what prepare made.
inline int runWidgetBenchmarks(int argc, char **argv, const QString &loggingRules,
                               const std::function<void()> &prepare = {}, const std::function<void()> &finish = {})
{
    QTemporaryDir programData;
    if (!isolateBenchProgramData(programData))
        return 1;
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(loggingRules);
    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    releaseBenchFixtures();
    if (finish)
        finish();
    return 0;
}
