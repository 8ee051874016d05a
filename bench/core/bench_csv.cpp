/*
 * Builds 100,000 CSV lines with csvLine() outside the timed loop, then times parseCsvLine() over
 * all of them and reports lines per second.
 */
#include "core/text/csv.h"

#include <QtCore/QStringList>

#include <benchmark/benchmark.h>

// User imports read a CSV file line by line; 100,000 lines of mixed fields set the pace.
static void BM_ParseCsvLine(benchmark::State &state)
{
    constexpr int lineCount = 100'000;
    QStringList lines;
    lines.reserve(lineCount);
    for (int i = 0; i < lineCount; ++i) {
        // Six fields a line: the comma and quotes in the third need escaping, the fourth is empty
        // and the fifth has blanks at both ends.
        lines.append(csvLine({QString::number(1000000 + i), QStringLiteral("Student %1").arg(i),
                              QStringLiteral("Smith, \"Jo\" %1").arg(i % 97), QString(),
                              QStringLiteral(" class 4B "), QStringLiteral("jo%1@school.example").arg(i)}));
    }
    for (auto _ : state) {
        qsizetype fieldCount = 0;
        for (const QString &line : lines)
            fieldCount += parseCsvLine(line).size();
        benchmark::DoNotOptimize(fieldCount);
    }
    state.SetItemsProcessed(state.iterations() * lineCount);
}
BENCHMARK(BM_ParseCsvLine)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
