#pragma once

#include "notation/fonts/notation_fonts.h"

#include <QtCore/QByteArray>
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

// Notation benchmarks draw and measure with the music font, which needs a GUI application
// (offscreen, so that they run without a display).
inline int notationBenchmarksRun(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    notationFontsLoad();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
