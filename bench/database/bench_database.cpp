/*
 * Measures two database costs with Google Benchmark: building the in-memory schema of a 300-table
 * database, and running a scripted upgrade. Both benchmarks create an embedded test database and
 * reach it through a named Qt connection. That connection has to be closed, its handles dropped
 * and its name removed before the database object is destroyed.
 */
#include "database/dbupgrade/db_upgrade.h"
#include "database/ibase/ibase_driver_registration.h"
#include "database/sql/sql_schema.h"
#include "test_database.h"
#include "test_paths.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QResource>
#include <QtSql/QSqlDatabase>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The returned handle shares the connection registered under the given name, so a caller must let
// go of its copies before passing that name to removeDatabase.
QSqlDatabase openConnection(const TTestDatabase &database, const QString &name)
{
    registerFirebirdDriver();
    QSqlDatabase connection = QSqlDatabase::addDatabase(firebirdDriverName(), name);
    connection.setDatabaseName(database.filePath());
    connection.setUserName(database.userName());
    connection.open();
    return connection;
}

} // namespace

// The start-up reads the whole structure of the database in one statement; a database of
// 300 tables with ten columns each sets the pace.
static void BM_SchemaLoad300Tables(benchmark::State &state)
{
    TTestDatabase database(TTestDatabase::Embedded, QStringLiteral("bench-schema"));
    for (int table = 1; table <= 300; ++table) {
        database.execute(QStringLiteral("CREATE TABLE T%1 (ID INTEGER NOT NULL PRIMARY KEY, A VARCHAR(40), B INTEGER, "
                                        "C DATE, D TIMESTAMP, E NUMERIC(15,2), F BLOB, G DOUBLE PRECISION, H CHAR(3), "
                                        "I BIGINT)")
                             .arg(table));
    }
    {
        // The inner scope destroys the handle before removeDatabase runs below; Qt warns about a
        // connection still in use otherwise.
        QSqlDatabase connection = openConnection(database, QStringLiteral("bench-schema"));
        for (auto _ : state) {
            // Clearing inside the timed loop makes each pass build the schema anew instead of
            // finding one kept from the pass before.
            TSqlSchema::clearAll();
            const TSqlSchema *schema = TSqlSchema::forDatabase(connection);
            // T300 is the last table created, so finding it shows that the load got as far as the
            // end of the list.
            if (!schema || !schema->table(QStringLiteral("T300")))
                state.SkipWithError("schema not built");
            benchmark::DoNotOptimize(schema);
        }
        connection.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-schema"));
    TSqlSchema::clearAll();
}
BENCHMARK(BM_SchemaLoad300Tables)->Unit(benchmark::kMillisecond);

// An upgrade step of 5,000 inserts (sent as update-or-insert) and 200 DDL statements, each
// checked against the system tables first, on a fresh database every time.
static void BM_UpgradeScript(benchmark::State &state)
{
    if (!QResource::registerResource(kdTestPath(KD_BENCH_UPGRADE_PACK))) {
        state.SkipWithError("upgrade pack missing");
        return;
    }
    for (auto _ : state) {
        // Creating and attaching the database stays outside the measured time.
        state.PauseTiming();
        auto database = std::make_unique<TTestDatabase>(TTestDatabase::Embedded, QStringLiteral("bench-upgrade"));
        QSqlDatabase connection = openConnection(*database, QStringLiteral("bench-upgrade"));
        state.ResumeTiming();

        {
            TDBUpgrade upgrade;
            const QString text = upgrade.upgrade(connection, 760, 761, 1, 0);
            // An empty text means success; anything else is reported as the benchmark's error.
            if (!text.isEmpty())
                state.SkipWithError(qPrintable(text));
        }

        state.PauseTiming();
        connection.close();
        // Assigning an empty handle releases this variable's hold on the connection, which
        // removeDatabase needs; the database object goes last, once the connection is gone.
        connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bench-upgrade"));
        database.reset();
        state.ResumeTiming();
    }
    QResource::unregisterResource(kdTestPath(KD_BENCH_UPGRADE_PACK));
}
// The fixed count means three upgrades on three new databases, rather than a number the library
// picks from the timings.
BENCHMARK(BM_UpgradeScript)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // The upgrade processes events between statements.
    QCoreApplication application(argc, argv);
    // Debug messages are switched off so that writing them does not add to the measured times.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
