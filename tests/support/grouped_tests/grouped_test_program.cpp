// The main() of a test program built from a batch of tests: it runs the test named by the
// program's file name (tst_<unit>, whose main source is tst_<unit>.cpp), with the program's
// arguments as they are, so that the program behaves as one built from that test alone.
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using KdGroupedTestEntry = int (*)(int argc, char *argv[]);

namespace {

// The file name without its folder and its last extension.
std::string stem(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    std::string name = slash ? slash + 1 : path;
    const std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

std::vector<std::pair<std::string, KdGroupedTestEntry>> &registeredTests()
{
    static std::vector<std::pair<std::string, KdGroupedTestEntry>> tests;
    return tests;
}

} // namespace

bool kdRegisterGroupedTest(const char *sourceFile, KdGroupedTestEntry entry)
{
    registeredTests().emplace_back(stem(sourceFile), entry);
    return true;
}

int main(int argc, char *argv[])
{
    const std::string program = argc > 0 ? stem(argv[0]) : std::string();
    for (const auto &[name, entry] : registeredTests()) {
        if (name == program)
            return entry(argc, argv);
    }
    std::fprintf(stderr, "%s: no test of this name in the program; it holds:", program.c_str());
    for (const auto &test : registeredTests())
        std::fprintf(stderr, " %s", test.first.c_str());
    std::fprintf(stderr, "\n");
    return 1;
}
