// Benchmark programs built in batches (kd_group_benchmarks in cmake/KdHelpers.cmake): the
// sources of several programs compile as one translation unit, and each program links the
// batch. Included first in a batch. Google Benchmark registers each BENCHMARK() line while the
// program starts, so a batch would give every program the benchmarks of all of its sources:
// here a registration is only recorded, under the program whose source makes it
// (KD_GROUPED_BENCHMARK_PROGRAM, defined by the batch before each source), and the program's
// main() (grouped_benchmark_program.cpp) registers those of its own name, in their order,
// before it runs that program's own main(), which the batch renames.
#pragma once

#include <benchmark/benchmark.h>

namespace benchmark::internal {
// Records the benchmark for the program named; returns it, for the calls chained to it.
Benchmark *kdGroupedBenchmarkRecord(const char *program, Benchmark *benchmark);
} // namespace benchmark::internal

using KdGroupedBenchmarkMain = int (*)(int argc, char **argv);

// Records a program's own main(); returns true.
bool kdRegisterGroupedBenchmarkProgram(const char *program, KdGroupedBenchmarkMain main);

// Every registration macro of Google Benchmark calls this function, which its header has
// declared already.
#define RegisterBenchmarkInternal(benchmark) \
    kdGroupedBenchmarkRecord(KD_GROUPED_BENCHMARK_PROGRAM, benchmark)

#define KD_GROUPED_BENCHMARK_PROGRAM_MAIN(program) \
    [[maybe_unused]] static const bool kdGroupedBenchmarkRegistered_##program = \
        kdRegisterGroupedBenchmarkProgram(#program, &kdGroupedBenchmarkMain_##program);
