/*
 * Measures how long it takes to get 100 interval levels from an embedded database, through the
 * cloud side of the fixture, and with isql running the same selects for comparison.
 * TIntervalLevels is the topic's description for the shared batch templates: it names the table,
 * supplies the SQL that creates the levels and tells whether a level that was read is complete.
 * The benchmarks share a started fixture, which main releases once they have all run.
 */
#include "../topic_level_batch_bench.h"

#include "topics/z_int/z_int_level.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

namespace {

// Has to equal the number of L_INTERVAL inserts per level in statements, or missing reports the
// intervals of every level.
constexpr int IntervalsPerLevel = 12;
// Tied in the same way to the L_KEY inserts in statements.
constexpr int KeysPerLevel = 3;

// 100 interval levels: all three question types in two clefs, odd levels from a random
// note and even ones from a key's tonic, each with 12 intervals, 3 keys and its input
// controllers.
struct TIntervalLevels
{
    using Level = TZIntLevel;
    static constexpr int TopicNum = 114;

    static QString table() { return QStringLiteral("Z_INT"); }

    // Creates the levels firstLevel to firstLevel + count - 1; with 1 and 100 the loop runs L from
    // 1 to 100.
    static QStringList statements(int firstLevel, int count)
    {
        // The list holds one statement: the semicolons belong to the block, which must be sent
        // whole. R is the remainder of L by 2, so level 7 gets START_RANDOM 1 and START_TONIC 0,
        // and level 8 the reverse. The inserts without column names depend on the order and number
        // of columns in their tables.
        return {QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE L INTEGER = %1; DECLARE R INTEGER; BEGIN WHILE (L < %1 + %2) DO BEGIN "
                    "R = MOD(L, 2); "
                    "INSERT INTO Z_INT (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2, QUESTION_3, CLEF_TREBLE, CLEF_BASS, "
                    "START_RANDOM, START_TONIC) VALUES (:L, 1, 1, 1, 1, 1, :R, 1 - :R); "
                    "INSERT INTO L_INTERVAL VALUES (:L, 4, 13); INSERT INTO L_INTERVAL VALUES (:L, 4, 14); "
                    "INSERT INTO L_INTERVAL VALUES (:L, 4, 23); INSERT INTO L_INTERVAL VALUES (:L, 4, 24); "
                    "INSERT INTO L_INTERVAL VALUES (:L, 5, 33); INSERT INTO L_INTERVAL VALUES (:L, 5, 44); "
                    "INSERT INTO L_INTERVAL VALUES (:L, 6, 14); INSERT INTO L_INTERVAL VALUES (:L, 6, 24); "
                    "INSERT INTO L_INTERVAL VALUES (:L, 7, 44); INSERT INTO L_INTERVAL VALUES (:L, 8, 14); "
                    "INSERT INTO L_INTERVAL VALUES (:L, 8, 23); INSERT INTO L_INTERVAL VALUES (:L, 9, 44); "
                    "INSERT INTO L_KEY VALUES (:L, 1, 0, 0); INSERT INTO L_KEY VALUES (:L, 1, 2, 1); "
                    "INSERT INTO L_KEY VALUES (:L, 2, 1, 0); "
                    "INSERT INTO L_CONTROLLER VALUES (:L, 1, 0, 1, 0, 0, 0); "
                    "L = L + 1; END END")
                    .arg(firstLevel)
                    .arg(count)};
    }

    // Gives the names of the parts that did not arrive, joined by commas, or an empty string for a
    // complete level.
    static QString missing(const Level &level)
    {
        QStringList missing;
        if (!level.identifyQuestion || !level.notateQuestion || !level.inverseQuestion)
            missing.append(QStringLiteral("question types"));
        if (!level.clefs.bass)
            missing.append(QStringLiteral("clefs"));
        // The child rows are checked by number, not by content.
        if (level.intervals.selections.size() != IntervalsPerLevel)
            missing.append(QStringLiteral("intervals"));
        if (level.keys.keys.size() != KeysPerLevel)
            missing.append(QStringLiteral("keys"));
        if (level.controllers.count() == 0)
            missing.append(QStringLiteral("controllers"));
        return missing.join(QStringLiteral(", "));
    }
};

using Fixture = TopicLevelBatchBench::TFixture<TIntervalLevels>;

} // namespace

// Target: under 200 ms.
static void BM_IntervalLevels100Embedded(benchmark::State &state)
{
    // A null fixture means that there is nothing to read, and the body ends without touching it.
    if (Fixture *fixture = startedBenchFixture<Fixture>(state))
        TopicLevelBatchBench::readLevels<TIntervalLevels>(state, fixture->embedded);
}
// Wall-clock time is used because waiting for a database or another process hardly shows in CPU
// time.
BENCHMARK(BM_IntervalLevels100Embedded)->Unit(benchmark::kMillisecond)->UseRealTime();

// Target: under 1 s on loopback, in one "topiclevels" request.
static void BM_IntervalLevels100StandIn(benchmark::State &state)
{
    // Same reading routine as the embedded case, so the two results differ by their source alone.
    if (Fixture *fixture = startedBenchFixture<Fixture>(state))
        TopicLevelBatchBench::readLevels<TIntervalLevels>(state, fixture->cloud);
}
BENCHMARK(BM_IntervalLevels100StandIn)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_IntervalLevels100IsqlSameSelects(benchmark::State &state)
{
    // The script is built from the embedded source but run against the fixture's separate isql
    // copy.
    if (Fixture *fixture = startedBenchFixture<Fixture>(state))
        TopicLevelBatchBench::isqlSelects(state, fixture->isqlCopy,
                                          TopicLevelBatchBench::isqlScript<TIntervalLevels>(fixture->embedded));
}
BENCHMARK(BM_IntervalLevels100IsqlSameSelects)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Comes after the last benchmark, since they share the fixture, and while the application
    // object still exists.
    releaseBenchFixtures();
    return 0;
}
