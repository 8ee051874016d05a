/*
 * Times a large SELECT and a topic level batch through the cloud driver, against two service
 * processes on this machine. The shared fixture makes the certificates, fills one database, copies
 * it and starts a service on each copy, once for the whole run. Each benchmark signs in under its
 * own connection name and removes that name when its handles are gone. A text in the fixture's
 * error makes the benchmarks skip instead of run.
 */
#include "cloud_peer_process.h"
#include "peer_certificate_authority.h"

#include "core/task_result.h"
#include "database/database/database.h"
#include "database/http_ibase/cloud_transport_settings.h"
#include "database/http_ibase/cloud_trust.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString School = QStringLiteral("DEMO");

// The batch benchmark checks that its run returns ten tables, the length of this list, so the two
// change together.
const QStringList LevelTables{QStringLiteral("Z_CHO"),          QStringLiteral("L_CONTENT_QUESTION"),
                              QStringLiteral("L_QUESTION_FIGURED_CHORD"), QStringLiteral("G_LEVEL_OPTIONS"),
                              QStringLiteral("L_CHORD"),        QStringLiteral("L_CHORD_CONTEXT"),
                              QStringLiteral("L_CONTROLLER"),   QStringLiteral("L_KEY"),
                              QStringLiteral("Z_INT"),          QStringLiteral("L_INTERVAL")};

// The local service, plain and compressed, over one school database that holds 20,000
// rows of 8 columns and 150 levels with 40 rows in each of 10 tables.
struct TPeerFixture
{
    // Declared first and so destroyed last: the certificate and database files in it outlive the
    // processes that were started with them.
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    std::unique_ptr<TCloudPeerProcess> plain;
    std::unique_ptr<TCloudPeerProcess> compressed;
    // Empty means that the services are up; fixture() makes sure that a failed start leaves some
    // text here.
    QString error;

    // Fills a prepared database over a direct Firebird connection, not through the service. It
    // returns false at the first failure; a statement that fails leaves its text in error, while a
    // failed open leaves error as it was.
    bool addRows(const QString &path)
    {
        const QString name = QStringLiteral("bench-cloud-fixture");
        bool ok = true;
        {
            QSqlDatabase database =
                TDatabase::addFirebirdConnection(name, QString(), path, QStringLiteral("SYSDBA"), QString(), 3050);
            // BIG outgrows 32 bits on purpose of its type: the last row holds 19999 * 1000003 =
            // 19,999,059,997. NOTE is NULL in every fifth row, starting with row 0, which makes
            // 4,000 NULLs in the 20,000 rows.
            QStringList statements{
                QStringLiteral("CREATE TABLE ROWS8 (ID INTEGER NOT NULL PRIMARY KEY, BIG BIGINT, "
                               "AMOUNT DOUBLE PRECISION, NAME VARCHAR(40), NOTE VARCHAR(200), DAY_VAL DATE, "
                               "STAMP TIMESTAMP, DATA BLOB SUB_TYPE 0)"),
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 20000) DO BEGIN "
                               "INSERT INTO ROWS8 VALUES (:I, :I * 1000003, :I / 7.0, 'name ' || :I, "
                               "IIF(MOD(:I, 5) = 0, NULL, 'a longer note text for row ' || :I), "
                               "DATEADD(:I DAY TO DATE '2000-01-01'), "
                               "DATEADD(:I SECOND TO TIMESTAMP '2020-05-06 07:08:09'), x'0A0B0C0D'); "
                               "I = I + 1; END END"),
                // The level tables are remade in a simpler form below; the trigger that
                // empties them when a level goes would hold their columns.
                QStringLiteral("DROP TRIGGER G_LEVEL_AD")};
            // Each table gets 150 * 40 = 6,000 rows, with levels and row numbers both counted from
            // 1; level 3, row 40 has VAL 120. N is set back to 1 for each level.
            for (const QString &table : LevelTables) {
                statements << QStringLiteral("RECREATE TABLE %1 (LEVEL_DEF_NUM INTEGER NOT NULL, N INTEGER NOT NULL, "
                                             "NAME VARCHAR(40), VAL INTEGER)")
                                  .arg(table)
                           << QStringLiteral("EXECUTE BLOCK AS DECLARE L INTEGER = 1; DECLARE N INTEGER; BEGIN "
                                             "WHILE (L <= 150) DO BEGIN N = 1; WHILE (N <= 40) DO BEGIN "
                                             "INSERT INTO %1 VALUES (:L, :N, 'row ' || :N, :L * :N); N = N + 1; END "
                                             "L = L + 1; END END")
                                  .arg(table);
            }
            ok = database.open();
            for (const QString &statement : std::as_const(statements)) {
                QSqlQuery query(database);
                // Once ok is false the remaining statements are passed over, so error keeps the
                // text of the first failure.
                if (ok && !query.exec(statement)) {
                    error = query.lastError().text();
                    ok = false;
                }
            }
            // The caller copies the database file next, so this connection lets go of it first.
            database.close();
        }
        // Qt expects no handle or query on a connection when its name is removed, which is why
        // they live in the block above.
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    // Each step needs the one before: the settings name the authority's certificate, the copy
    // needs the filled database, and the services need both files. The first step to fail ends the
    // start.
    bool start()
    {
        if (!folder.isValid() || !authority.create(folder.path(), QStringLiteral("bench"), &error))
            return false;
        TCloudTransportSettings settings;
        settings.developerCaFile = authority.caCertificateFile();
        settings.cloud.serviceEndpoints.clear();
        if (!TCloudTrust::install(settings, &error))
            return false;
        TCloudTransportSettings::setCurrent(settings);

        const QString plainFile = folder.filePath(QStringLiteral("plain.fdb"));
        const QString compressedFile = folder.filePath(QStringLiteral("compressed.fdb"));
        // The copy is taken before a service opens the file, so both services answer from the same
        // rows.
        if (!TCloudPeerProcess::prepareDatabase(plainFile, TCloudPeerProcess::defaultAccounts(), &error)
            || !addRows(plainFile) || !QFile::copy(plainFile, compressedFile))
            return false;
        const QStringList tls{QStringLiteral("--cert"), authority.serverCertificateFile(), QStringLiteral("--key"),
                              authority.serverKeyFile()};
        plain = std::make_unique<TCloudPeerProcess>();
        compressed = std::make_unique<TCloudPeerProcess>();
        // The two services differ in their database copy and in the option for compressed rows;
        // the second starts only if the first did.
        return plain->start(tls + QStringList{QStringLiteral("--database"), plainFile}, &error)
               && compressed->start(tls + QStringList{QStringLiteral("--database"), compressedFile,
                                                      QStringLiteral("--rows"), QStringLiteral("compressed")},
                                    &error);
    }
};

TPeerFixture &fixture()
{
    static TPeerFixture peers;
    // A static initializer runs once, so a failed start is not tried again and later benchmarks
    // find the same error.
    static const bool started = peers.start();
    // Some failures, such as a file copy that does not succeed, set no text of their own. Without
    // one here the benchmarks would take the fixture for ready and use peers that may be null.
    if (!started && peers.error.isEmpty())
        peers.error = QStringLiteral("the local service did not start");
    return peers;
}

// Signs in with the first default account, which exists because prepareDatabase() was given the
// same list. The result of open() is not looked at here: a failed sign-in shows later, when the
// rows are missing.
QSqlDatabase signIn(const TCloudPeerProcess &peer, const QString &name)
{
    const TCloudPeerProcess::Account account = TCloudPeerProcess::defaultAccounts().constFirst();
    QSqlDatabase database = TDatabase::addCloudConnection(name, School, account.loginName, account.password, 2, true,
                                                          peer.entryPoint().toString(), true);
    database.open();
    return database;
}

// One SELECT through the driver: the request, the service's answer and reading its rows.
void selectThroughDriver(benchmark::State &state, bool compressed)
{
    TPeerFixture &peers = fixture();
    if (!peers.error.isEmpty()) {
        state.SkipWithError(qPrintable(peers.error));
        return;
    }
    // The plain and the compressed run share this name, so it has to be removed at the end of
    // each.
    const QString name = QStringLiteral("bench-cloud-select");
    {
        QSqlDatabase database = signIn(compressed ? *peers.compressed : *peers.plain, name);
        for (auto _ : state) {
            QSqlQuery query(database);
            int rows = 0;
            if (query.exec(QStringLiteral("select * from ROWS8 order by ID"))) {
                while (query.next())
                    ++rows;
            }
            // A query that fails leaves the count at 0 and so ends up here too.
            if (rows != 20000)
                state.SkipWithError(qPrintable(query.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

static void BM_CloudSelect20000x8Plain(benchmark::State &state)
{
    selectThroughDriver(state, false);
}
BENCHMARK(BM_CloudSelect20000x8Plain)->Unit(benchmark::kMillisecond)->Iterations(3);

// Both services hold the same 20,000 rows, so the gap to the plain run comes from the form of the
// rows.
static void BM_CloudSelect20000x8Compressed(benchmark::State &state)
{
    selectThroughDriver(state, true);
}
BENCHMARK(BM_CloudSelect20000x8Compressed)->Unit(benchmark::kMillisecond)->Iterations(3);

// A drill of 150 levels whose topics need 10 tables of 40 rows per level: one request to
// the service, then every level reader takes its rows of every table.
static void BM_CloudTopicLevelBatch150Levels(benchmark::State &state)
{
    TPeerFixture &peers = fixture();
    if (!peers.error.isEmpty()) {
        state.SkipWithError(qPrintable(peers.error));
        return;
    }
    const QString name = QStringLiteral("bench-cloud-batch");
    {
        QSqlDatabase database = signIn(*peers.plain, name);
        for (auto _ : state) {
            // A new batch for each iteration, so that the request to the service is part of every
            // timing.
            TTopicLevelBatch batch(database);
            for (int level = 1; level <= 150; ++level) {
                // Odd levels take one topic and even levels the other, 75 levels each.
                if (level % 2)
                    batch.addLevel(level, 124, QStringLiteral("Z_CHO"));
                else
                    batch.addLevel(level, 114, QStringLiteral("Z_INT"));
            }
            TTaskResult result;
            if (!batch.run(result, false) || batch.tables().size() != 10)
                state.SkipWithError(qPrintable(result.message()));
            int rows = 0;
            for (int level = 1; level <= 150; ++level) {
                for (const QString &table : batch.tables()) {
                    std::unique_ptr<TSqlQuery> query;
                    batch.tableQuery(result, query, level, table);
                    // A null query counts as no rows, so a table that could not be read shows up
                    // in the total below.
                    while (query && query->next())
                        ++rows;
                }
            }
            // Every level has 40 rows in every table, whichever topic it was added with: 60,000 in
            // all.
            if (rows != 150 * 10 * 40)
                state.SkipWithError("rows missing");
        }
    }
    QSqlDatabase::removeDatabase(name);
}
BENCHMARK(BM_CloudTopicLevelBatch150Levels)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The static fixture lives on after main returns, so the processes are ended here, before the
    // application object goes. After a failed start the pointers may be null, and reset() then
    // does nothing.
    fixture().plain.reset();
    fixture().compressed.reset();
    return 0;
}
