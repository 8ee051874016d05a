/*
 * Measures how long it takes to fetch the rows of a drill's scale levels from a local cloud
 * service, once as a single batch exchange and once as a separate SELECT for each table and level.
 * Both benchmarks share one fixture, started on first use, which fills a school database and
 * serves it, and each keeps its own named connection between runs. They count the rows received
 * and report an error when the total differs from what was inserted, so a fast but incomplete read
 * does not pass as a result. main closes the connections before it stops the service.
 */
#include "cloud_peer_fixture.h"

#include "content/music/pitch_range.h"
#include "content/topics/topic_level.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A drill of 12 scale levels: the scales topic's levels need 6 tables (its level table,
// the library questions, the figured chords, the level options, the controllers and the
// scales), so the drill reads 72 sets of rows.
constexpr int ScalesTopic = 112;
// Levels 1000001 to 1000012 are inserted, and both benchmarks walk the same range, so the SQL and
// the loops stay in step through these two constants.
constexpr int FirstLevel = 1000001;
constexpr int LevelCount = 12;
const QString LevelTable = QStringLiteral("Z_SCA");
// Rows per level: 1 level row, 10 questions, 6 figured chords, 1 options row, 1 controller
// row and 8 scales.
constexpr int RowsPerLevel = 27;
// Both benchmarks are checked against this: the batch by the number of tables it reports, the
// single SELECTs by 12 * 6 = 72 executed statements. A table added to the drill changes this and
// RowsPerLevel together.
constexpr int TableCount = 6;

// The local service over a school database holding the drill's levels and their rows.
struct TPeerFixture
{
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings settings;
    std::unique_ptr<TCloudPeerProcess> peer;
    QString error;

    // Each arg call replaces the lowest numbered marker left, so the values must come in the order
    // first level, count, topic. L then runs from 1000001 while below 1000013, and LEVEL_SEQ_NUM
    // becomes L - 1000001 + 1, that is 1 to 12. N restarts at 1 for each child table; figured
    // chords 1 to 3 get the value 1 and 4 to 6 the value 2. The rows made here for a level must
    // add up to RowsPerLevel.
    bool start()
    {
        // The insert trigger of G_LEVEL makes each level's row of Z_SCA.
        const QStringList statements{QStringLiteral(
            "EXECUTE BLOCK AS DECLARE L INTEGER = %1; DECLARE N INTEGER; BEGIN WHILE (L < %1 + %2) DO BEGIN "
            "INSERT INTO G_LEVEL (LEVEL_DEF_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, USE_CONTENT_PERCENTAGE) "
            "VALUES (:L, %3, :L - %1 + 1, 'Scales ' || (:L - %1 + 1), 50); "
            "INSERT INTO G_LEVEL_OPTIONS (LEVEL_DEF_NUM, OPTIONS) VALUES (:L, "
            "'{\"choproAssessInversions\":false,\"transposeList\":[],\"transposeOriginal\":true}'); "
            "INSERT INTO L_CONTROLLER (LEVEL_DEF_NUM, PIANO_CONTROLLER) VALUES (:L, 1); "
            "N = 1; WHILE (N <= 10) DO BEGIN "
            "INSERT INTO L_CONTENT_QUESTION VALUES (:L, :N, 500 + :N); N = N + 1; END "
            "N = 1; WHILE (N <= 6) DO BEGIN "
            "INSERT INTO L_QUESTION_FIGURED_CHORD VALUES (:L, IIF(:N <= 3, 1, 2), :N); N = N + 1; END "
            "N = 1; WHILE (N <= 8) DO BEGIN "
            "INSERT INTO L_SCALE (LEVEL_DEF_NUM, SCALE_NUM) VALUES (:L, :N); N = N + 1; END "
            "L = L + 1; END END")
                                         .arg(FirstLevel)
                                         .arg(LevelCount)
                                         .arg(ScalesTopic)};
        if (!folder.isValid())
            return false;
        peer = TCloudPeerFixture::trustAndServe(authority, settings, folder.path(), QStringLiteral("bench"),
                                                folder.filePath(QStringLiteral("school.fdb")), statements, &error);
        return peer != nullptr;
    }
};

TPeerFixture &fixture()
{
    // Both statics are initialised on the first call alone, so the service starts once however
    // often the benchmarks ask. A failed start is not tried again: it leaves a non-empty error,
    // which each benchmark tests before it uses peer.
    static TPeerFixture peers;
    static const bool started = peers.start();
    if (!started && peers.error.isEmpty())
        peers.error = QStringLiteral("the local service did not start");
    return peers;
}

// One signed-in cloud connection for every run of a benchmark.
QSqlDatabase cloudConnection(const QString &name)
{
    // The benchmark library may call a function several times while it settles the iteration
    // count; finding the connection by name keeps the sign-in out of the later calls. The fixture
    // must have started, since peer is dereferenced below.
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    const TCloudPeerProcess::Account account = TCloudPeerProcess::defaultAccounts().constFirst();
    QSqlDatabase database = TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), account.loginName,
                                                          account.password, 2, true,
                                                          fixture().peer->entryPoint().toString(), true);
    database.open();
    return database;
}

} // namespace

// The drill's way: one "topiclevels" exchange, then every level reads its row, library
// questions and figured chords, and its child rows, from the answer.
static void BM_TopicLevelBatch12LevelsBy6Tables(benchmark::State &state)
{
    if (!fixture().error.isEmpty()) {
        state.SkipWithError(qPrintable(fixture().error));
        return;
    }
    const QSqlDatabase database = cloudConnection(QStringLiteral("bench-topic-levels-batch"));
    for (auto _ : state) {
        // Built inside the loop so that no answer is carried over from the previous iteration. The
        // levels are queued first, then run fetches them together.
        TTopicLevelBatch batch(database);
        for (int level = FirstLevel; level < FirstLevel + LevelCount; ++level)
            batch.addLevel(level, ScalesTopic, LevelTable);
        TTaskResult result;
        if (!batch.run(result, false) || batch.tables().size() != TableCount) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
        int rows = 0;
        for (int levelNum = FirstLevel; levelNum < FirstLevel + LevelCount; ++levelNum) {
            TTopicLevel level;
            level.levelNum = levelNum;
            QList<int> scales;
            std::unique_ptr<TSqlQuery> controllers;
            std::unique_ptr<TSqlQuery> options;
            if (!level.readDB(result, batch, LevelTable, TPitchRange(), false)
                || !subLevelRead(result, batch, levelNum, QStringLiteral("L_SCALE"), QStringLiteral("SCALE_NUM"), scales)
                || !batch.tableQuery(result, controllers, levelNum, QStringLiteral("L_CONTROLLER"))
                || !batch.tableQuery(result, options, levelNum, QStringLiteral("G_LEVEL_OPTIONS"))) {
                state.SkipWithError(qPrintable(result.fullMessage()));
                break;
            }
            // The leading 1 stands for the level's own row. With 10 questions, 6 chords over the
            // two lists and 8 scales this gives 25, and the controller and options rows counted
            // below bring it to 27.
            rows += 1 + level.contentQuestions.size() + level.majorChords.size() + level.minorChords.size()
                    + scales.size();
            while (controllers->next())
                ++rows;
            while (options->next())
                ++rows;
        }
        if (rows != LevelCount * RowsPerLevel)
            state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_TopicLevelBatch12LevelsBy6Tables)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same rows without the batch: one SELECT a table and level, each its own round trip.
static void BM_TopicLevelSingleSelects72(benchmark::State &state)
{
    if (!fixture().error.isEmpty()) {
        state.SkipWithError(qPrintable(fixture().error));
        return;
    }
    const QSqlDatabase database = cloudConnection(QStringLiteral("bench-topic-levels-selects"));
    const QStringList tables{LevelTable,
                             QStringLiteral("L_CONTENT_QUESTION"),
                             QStringLiteral("L_QUESTION_FIGURED_CHORD"),
                             QStringLiteral("G_LEVEL_OPTIONS"),
                             QStringLiteral("L_CONTROLLER"),
                             QStringLiteral("L_SCALE")};
    for (auto _ : state) {
        int rows = 0;
        int statements = 0;
        for (int levelNum = FirstLevel; levelNum < FirstLevel + LevelCount; ++levelNum) {
            for (const QString &table : tables) {
                TTaskResult result;
                TSqlQuery query(database);
                // A table name cannot be a bound parameter, so it is put into the text, and a
                // statement is prepared for each of the 72 reads; the level number is bound.
                if (!query.prepare(result, QStringLiteral("select * from %1 where LEVEL_DEF_NUM = :LEVEL_DEF_NUM")
                                               .arg(table))) {
                    state.SkipWithError(qPrintable(result.fullMessage()));
                    break;
                }
                query.bindValue(QStringLiteral("LEVEL_DEF_NUM"), levelNum);
                if (!query.exec(result)) {
                    state.SkipWithError(qPrintable(result.fullMessage()));
                    break;
                }
                ++statements;
                while (query.next())
                    ++rows;
            }
        }
        if (statements != LevelCount * TableCount || rows != LevelCount * RowsPerLevel)
            state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_TopicLevelSingleSelects72)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Passing false avoids reopening a connection just to close it. The connections go first,
    // while the service is still running, and peer is reset here because the static fixture would
    // otherwise outlive application.
    QSqlDatabase::database(QStringLiteral("bench-topic-levels-batch"), false).close();
    QSqlDatabase::database(QStringLiteral("bench-topic-levels-selects"), false).close();
    fixture().peer.reset();
    return 0;
}
