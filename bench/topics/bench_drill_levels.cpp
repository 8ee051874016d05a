#include "../content/packaged_bench_database.h"
#include "cloud_peer_fixture.h"

#include "content/topics/level.h"
#include "content/topics/registered_topic.h"
#include "content/topics/topic_level.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "topics/drill/drill.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A drill of 20 levels of a topic with a level table of its own, each level with its row
// and 5 library questions, read as a drill reads them before practice.
constexpr int BenchTopicNum = 198;
constexpr int FirstLevel = 1000001;
constexpr int LevelCount = 20;
constexpr int QuestionsPerLevel = 5;

// Takes its one value from the query by column name. The rows hold 2, unlike the column's default
// of 1 and the initial 0 here.
class TBenchLevel : public TTopicLevel
{
public:
    QString check() const override { return {}; }
    void readValues(TSqlQuery &query) override { drillType = query.valueInt(QStringLiteral("DRILL_TYPE")); }
    int drillType = 0;
};

// Practice is not part of the measurement, so fillQuestion reports success without touching the
// question.
class TBenchDrill : public TDrill
{
public:
    using TDrill::TDrill;
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

class TBenchTopic : public TRegisteredTopic
{
public:
    TBenchTopic()
        : TRegisteredTopic(BenchTopicNum, "Z_DRILLBENCH")
    {
        // Must match the table that levelStatements creates.
        databaseName = QStringLiteral("Z_DRILL_LEVEL");
    }
    TDrill *createDrill(QObject *parent) override { return new TBenchDrill(this, parent); }
    TDrillForm *createDrillForm(TDrill *, QWidget *) override { return nullptr; }
    TTopicLevel *createLevel() override { return new TBenchLevel; }
    TLevelEditor *createLevelEditor(QWidget *) override { return nullptr; }
};

// A global object, so it is constructed before main runs and exists when readLevels asks the
// manager for its topic number.
TBenchTopic benchTopic;

// The table comes first because the block inserts into it; L_CONTENT_QUESTION must already exist.
// The first arg() fills both places marked %1, so L runs from 1000001 to 1000020. Each level gets
// questions 1 to 5 with the numbers 501 to 505, 100 rows in total.
QStringList levelStatements()
{
    return {QStringLiteral("CREATE TABLE Z_DRILL_LEVEL (LEVEL_DEF_NUM INTEGER NOT NULL PRIMARY KEY, "
                           "DRILL_TYPE INTEGER DEFAULT 1 NOT NULL)"),
            QStringLiteral("EXECUTE BLOCK AS DECLARE L INTEGER = %1; DECLARE N INTEGER; BEGIN WHILE (L < %1 + %2) "
                           "DO BEGIN INSERT INTO Z_DRILL_LEVEL VALUES (:L, 2); N = 1; WHILE (N <= %3) DO BEGIN "
                           "INSERT INTO L_CONTENT_QUESTION VALUES (:L, :N, 500 + :N); N = N + 1; END L = L + 1; END "
                           "END")
                .arg(FirstLevel)
                .arg(LevelCount)
                .arg(QuestionsPerLevel)};
}

// Members are destroyed in reverse order, so the folder with the database files goes last, after
// the connections and the peer.
struct TBenchFixture
{
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings settings;
    std::unique_ptr<TCloudPeerProcess> peer;
    QSqlDatabase embedded;
    QSqlDatabase cloud;
    QString error;

    // Each step needs the one before it: the folder holds the databases, and the cloud connection
    // needs a running peer. The first failure ends the setup.
    bool start()
    {
        if (!folder.isValid())
            return false;
        embedded = openPackagedBenchDatabase(folder, QStringLiteral("bench-drill-levels"), error);
        if (!embedded.isOpen())
            return false;
        if (!runBenchStatements(embedded, levelStatements(), error))
            return false;
        peer = TCloudPeerFixture::trustAndServe(authority, settings, folder.path(), QStringLiteral("bench"),
                                                folder.filePath(QStringLiteral("school.fdb")), levelStatements(), &error);
        if (!peer)
            return false;
        cloud = TCloudPeerFixture::openConnection(QStringLiteral("bench-drill-levels-cloud"), *peer, &error);
        return cloud.isValid();
    }
};

TBenchFixture &fixture()
{
    // Both statics are initialised once, so start() is not tried again after a failure. An invalid
    // folder leaves no message, hence the general text: callers tell failure by a non-empty error.
    static TBenchFixture fixtures;
    static const bool started = fixtures.start();
    if (!started && fixtures.error.isEmpty())
        fixtures.error = QStringLiteral("the bench databases did not start");
    return fixtures;
}

void readLevels(benchmark::State &state, const QSqlDatabase &database)
{
    TTopicManager manager;
    std::unique_ptr<TDrill> drill(manager.createTopicDrill(BenchTopicNum, nullptr));
    // The levels carry just their number and topic; the rest has to come from the database in the
    // timed loop.
    for (int levelNum = FirstLevel; levelNum < FirstLevel + LevelCount; ++levelNum) {
        auto level = QSharedPointer<TLevel>::create();
        level->levelNum = levelNum;
        level->topicNum = BenchTopicNum;
        drill->levels.append(level);
    }
    for (auto _ : state) {
        TTaskResult result;
        if (!drill->readTopicLevel(result, database)) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
        qsizetype questions = 0;
        for (const TTopicLevel *level : drill->topicLevels())
            questions += level->contentQuestions.size();
        // The same drill is read again in each iteration. The exact counts, 20 levels and 100
        // questions, would also catch a reading that added to the earlier levels instead of
        // replacing them.
        if (drill->topicLevels().size() != LevelCount || questions != LevelCount * QuestionsPerLevel) {
            state.SkipWithError("levels missing");
            break;
        }
    }
}

} // namespace

// Target: under 50 ms.
static void BM_DrillReadTopicLevel20Embedded(benchmark::State &state)
{
    // The first call to fixture() does the whole setup, here before the timed loop.
    if (!fixture().error.isEmpty()) {
        state.SkipWithError(qPrintable(fixture().error));
        return;
    }
    readLevels(state, fixture().embedded);
}
BENCHMARK(BM_DrillReadTopicLevel20Embedded)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Target: under 300 ms on loopback, in one "topiclevels" request.
static void BM_DrillReadTopicLevel20ThroughService(benchmark::State &state)
{
    if (!fixture().error.isEmpty()) {
        state.SkipWithError(qPrintable(fixture().error));
        return;
    }
    readLevels(state, fixture().cloud);
}
BENCHMARK(BM_DrillReadTopicLevel20ThroughService)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Done while the application object still exists; the static fixture itself is destroyed after
    // main has returned.
    fixture().cloud.close();
    fixture().embedded.close();
    fixture().peer.reset();
    return 0;
}
