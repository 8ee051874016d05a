/*
 * Compares three ways of getting 100 key signature levels: from the embedded database, through the
 * cloud side of the fixture, and by isql with the same selects. TKeySigLevels gives the shared
 * batch templates what is particular to this topic, namely its table, the SQL that fills it and a
 * completeness check. The SQL and the check must agree, as a level counts as complete only if it
 * holds what the SQL inserted.
 */
#include "../topic_level_batch_bench.h"

#include "topics/z_keysig/z_keysig_level.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

#include <algorithm>

namespace {

// Matches the eight L_KEY inserts per level in statements; a change to one needs the other.
constexpr int KeysPerLevel = 8;

// 100 key-signature levels: all four question types in two clefs with the final bar line,
// each with 8 keys, major and minor, on both sides.
struct TKeySigLevels
{
    using Level = TZKeySigLevel;
    static constexpr int TopicNum = 111;

    static QString table() { return QStringLiteral("Z_KEYSIG"); }

    // Both numbers go into the text of the block: %1 is the first level and %1 + %2 the first one
    // past the end. For 201 and 100 that makes levels 201 to 300.
    static QStringList statements(int firstLevel, int count)
    {
        // A single statement creates the whole batch, parent row before its keys on each turn. The
        // key rows name no columns, so their values follow the column order of L_KEY.
        return {QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE L INTEGER = %1; BEGIN WHILE (L < %1 + %2) DO BEGIN "
                    "INSERT INTO Z_KEYSIG (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2, QUESTION_3, QUESTION_4, "
                    "CLEF_TREBLE, CLEF_BASS, SHOW_BAR_LINE_FINAL) VALUES (:L, 1, 1, 1, 1, 1, 1, 1); "
                    "INSERT INTO L_KEY VALUES (:L, 1, 0, 1); INSERT INTO L_KEY VALUES (:L, 1, 1, 1); "
                    "INSERT INTO L_KEY VALUES (:L, 1, 2, 1); INSERT INTO L_KEY VALUES (:L, 1, 3, 0); "
                    "INSERT INTO L_KEY VALUES (:L, 2, 0, 1); INSERT INTO L_KEY VALUES (:L, 2, 1, 0); "
                    "INSERT INTO L_KEY VALUES (:L, 2, 2, 1); INSERT INTO L_KEY VALUES (:L, 2, 4, 0); "
                    "L = L + 1; END END")
                    .arg(firstLevel)
                    .arg(count)};
    }

    // An empty result means a complete level; otherwise the text names each group that failed its
    // check.
    static QString missing(const Level &level)
    {
        QStringList missing;
        // One flag that is off is enough to report the question types, as the SQL sets all four.
        if (!std::all_of(level.questionTypes.begin(), level.questionTypes.end(), [](bool on) { return on; }))
            missing.append(QStringLiteral("question types"));
        if (!level.clefs.bass)
            missing.append(QStringLiteral("clefs"));
        if (!level.showBarLineFinal)
            missing.append(QStringLiteral("final bar line"));
        if (level.keys.keys.size() != KeysPerLevel)
            missing.append(QStringLiteral("keys"));
        return missing.join(QStringLiteral(", "));
    }
};

using Fixture = TopicLevelBatchBench::TFixture<TKeySigLevels>;

} // namespace

// Target: under 200 ms.
static void BM_KeySigLevels100Embedded(benchmark::State &state)
{
    // Without a started fixture the pointer is null and no level is read.
    if (Fixture *fixture = startedBenchFixture<Fixture>(state))
        TopicLevelBatchBench::readLevels<TKeySigLevels>(state, fixture->embedded);
}
// Reported in real time, so that time spent waiting on the source counts as well.
BENCHMARK(BM_KeySigLevels100Embedded)->Unit(benchmark::kMillisecond)->UseRealTime();

// Target: under 1 s on loopback, in one "topiclevels" request.
static void BM_KeySigLevels100StandIn(benchmark::State &state)
{
    if (Fixture *fixture = startedBenchFixture<Fixture>(state))
        TopicLevelBatchBench::readLevels<TKeySigLevels>(state, fixture->cloud);
}
BENCHMARK(BM_KeySigLevels100StandIn)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_KeySigLevels100IsqlSameSelects(benchmark::State &state)
{
    // The selects are derived from the embedded source, while isql itself works on its own copy.
    if (Fixture *fixture = startedBenchFixture<Fixture>(state))
        TopicLevelBatchBench::isqlSelects(state, fixture->isqlCopy,
                                          TopicLevelBatchBench::isqlScript<TKeySigLevels>(fixture->embedded));
}
BENCHMARK(BM_KeySigLevels100IsqlSameSelects)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Silences debug output everywhere and warnings in the kd categories before any fixture
    // starts.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The fixture outlives the single benchmarks, so it is released here, before the application
    // object goes.
    releaseBenchFixtures();
    return 0;
}
