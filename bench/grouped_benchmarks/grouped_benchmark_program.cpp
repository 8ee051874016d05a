// The main() of a benchmark program built from a batch (grouped_benchmark_main.h): it registers
// the benchmarks that the sources of the program named by its file name record, and no other
// program's, then runs that program's own main() with the program's arguments as they are, so
// that the program behaves as one built from its own sources alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace benchmark::internal {
Benchmark *kdGroupedBenchmarkRecord(const char *program, Benchmark *benchmark);
} // namespace benchmark::internal

using KdGroupedBenchmarkMain = int (*)(int argc, char **argv);
bool kdRegisterGroupedBenchmarkProgram(const char *program, KdGroupedBenchmarkMain main);

namespace {

// The file name without its folder.
std::string fileName(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

std::vector<std::pair<std::string, KdGroupedBenchmarkMain>> &programs()
{
    static std::vector<std::pair<std::string, KdGroupedBenchmarkMain>> entries;
    return entries;
}

std::vector<std::pair<std::string, std::unique_ptr<benchmark::internal::Benchmark>>> &recorded()
{
    static std::vector<std::pair<std::string, std::unique_ptr<benchmark::internal::Benchmark>>> benchmarks;
    return benchmarks;
}

} // namespace

benchmark::internal::Benchmark *benchmark::internal::kdGroupedBenchmarkRecord(const char *program,
                                                                             Benchmark *benchmark)
{
    recorded().emplace_back(program, benchmark);
    return benchmark;
}

bool kdRegisterGroupedBenchmarkProgram(const char *program, KdGroupedBenchmarkMain main)
{
    programs().emplace_back(program, main);
    return true;
}

int main(int argc, char **argv)
{
    const std::string program = argc > 0 ? fileName(argv[0]) : std::string();
    for (const auto &[name, entry] : programs()) {
        if (name != program)
            continue;
        for (auto &[owner, benchmark] : recorded()) {
            if (owner == program)
                benchmark::internal::RegisterBenchmarkInternal(benchmark.release());
        }
        recorded().clear();
        return entry(argc, argv);
    }
    std::fprintf(stderr, "%s: no benchmark program of this name in the program; it holds:", program.c_str());
    for (const auto &entry : programs())
        std::fprintf(stderr, " %s", entry.first.c_str());
    std::fprintf(stderr, "\n");
    return 1;
}
