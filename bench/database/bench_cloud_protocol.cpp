/*
 * Times the writing and the reading of a result set apart from each other, with no service or
 * network between them. For the readers, resultSetBody() writes one body ahead of the timed loop,
 * and three functions turn it back into rows by different routes. Another benchmark times the
 * writing, and the last runs a topic level batch on a local connection. Each test database belongs
 * to one function call, which removes its connection and clears TSqlSchema before the database
 * object is destroyed.
 */
#include "core/task_result.h"
#include "database/http_ibase_common/request_base.h"
#include "database/ibase/ibase_driver_registration.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/topic_levels/topic_level_batch.h"
#include "test_database.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QXmlStreamReader>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>

using THttpIBase::RequestBase;

namespace {

// The driver is registered before addDatabase() looks it up by name. The result of open() is not
// checked, so a failure shows in the callers as missing rows. A caller must let go of the returned
// handle before it removes the name, and the test database must outlive the connection.
QSqlDatabase openConnection(const TTestDatabase &database, const QString &name)
{
    registerFirebirdDriver();
    QSqlDatabase connection = QSqlDatabase::addDatabase(firebirdDriverName(), name);
    connection.setDatabaseName(database.filePath());
    connection.setUserName(database.userName());
    connection.open();
    return connection;
}

// Expects a database without ROWS8 and gives it rows 0 to 19,999, the count that the readers
// check. Row 7 has BIG 7000021, DAY_VAL 2000-01-08 and a STAMP ending in 07:08:16; rows 0, 5, 10
// and so on have a NULL note.
void fillRows8(TTestDatabase &database)
{
    database.execute(QStringLiteral("CREATE TABLE ROWS8 (ID INTEGER NOT NULL PRIMARY KEY, BIG BIGINT, "
                                    "AMOUNT DOUBLE PRECISION, NAME VARCHAR(40), NOTE VARCHAR(200), DAY_VAL DATE, "
                                    "STAMP TIMESTAMP, DATA BLOB SUB_TYPE 0)"));
    database.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 20000) DO BEGIN "
        "INSERT INTO ROWS8 VALUES (:I, :I * 1000003, :I / 7.0, 'name ' || :I, "
        "IIF(MOD(:I, 5) = 0, NULL, 'a longer note text for row ' || :I), DATEADD(:I DAY TO DATE '2000-01-01'), "
        "DATEADD(:I SECOND TO TIMESTAMP '2020-05-06 07:08:09'), x'0A0B0C0D'); I = I + 1; END END"));
}

// 20,000 rows of 8 columns of every kind a result carries, written once by the answering
// side in the form asked for.
QByteArray resultSetBody(RequestBase::RowForm rowForm)
{
    TTestDatabase database(TTestDatabase::Embedded, QStringLiteral("bench-result-set"));
    fillRows8(database);
    QByteArray body;
    {
        QSqlDatabase connection = openConnection(database, QStringLiteral("bench-result-set"));
        QSqlQuery query(connection);
        // Set before exec(), as Qt asks. Rows are read once from first to last, so none need to be
        // kept for going back.
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select * from ROWS8 order by ID"));
        QDomDocument document;
        RequestBase writer;
        // The new response element belongs to the document, so filling it through the writer fills
        // what documentBytes() turns into text.
        writer.writeQueryResults(query, RequestBase::newResponseDoc(document, QStringLiteral("sql")), rowForm);
        body = RequestBase::documentBytes(document);
        connection.close();
    }
    // The block above has ended, so no query or handle still uses the connection when its name
    // goes.
    QSqlDatabase::removeDatabase(QStringLiteral("bench-result-set"));
    TSqlSchema::clearAll();
    return body;
}

// What the client does with a response body: check and parse it, then read the rows.
void readResultSet(benchmark::State &state, RequestBase::RowForm rowForm)
{
    // Made before the loop, so the query and the writing stay out of the timing.
    const QByteArray body = resultSetBody(rowForm);
    for (auto _ : state) {
        RequestBase accept;
        QDomDocument response;
        // The name given here is the one the body was written with, "sql".
        if (!accept.readResponse(body, QStringLiteral("sql"), QByteArray(), response))
            state.SkipWithError(qPrintable(accept.message()));
        TTaskResult result;
        QSqlRecord layout;
        QList<QSqlRecord> rows;
        // The row count is looked at only after a successful read, and a short result fails the
        // run like an unreadable one.
        if (!RequestBase::readResultSet(result, response.documentElement(), -1, QVariant(), layout, rows)
            || rows.size() != 20000)
            state.SkipWithError(qPrintable(result.message()));
        benchmark::DoNotOptimize(rows);
    }
    // Shown beside the time, so that the plain and the compressed form can be compared by size as
    // well.
    state.counters["body_bytes"] = double(body.size());
}

// What the cloud driver does with a SELECT's response body: read the rows as it parses.
void streamResultSet(benchmark::State &state, RequestBase::RowForm rowForm)
{
    const QByteArray body = resultSetBody(rowForm);
    for (auto _ : state) {
        QXmlStreamReader reader(body);
        // Element names are then taken as written, without the work of resolving prefixes.
        reader.setNamespaceProcessing(false);
        // Moves the reader onto the root element, the same place where the tree version starts
        // with documentElement().
        reader.readNextStartElement();
        TTaskResult result;
        QSqlRecord layout;
        QList<QSqlRecord> rows;
        if (!RequestBase::readResultSet(result, reader, -1, QVariant(), layout, rows) || rows.size() != 20000)
            state.SkipWithError(qPrintable(result.message()));
        benchmark::DoNotOptimize(rows);
    }
    state.counters["body_bytes"] = double(body.size());
}

// What the cloud driver does with a SELECT's response body first: read the rows straight
// from its bytes.
void readResultSetBody(benchmark::State &state, RequestBase::RowForm rowForm)
{
    const QByteArray body = resultSetBody(rowForm);
    for (auto _ : state) {
        TTaskResult result;
        QSqlRecord layout;
        QList<QSqlRecord> rows;
        // The answer is one of several outcomes, and only Read counts here; the rows are counted
        // only after that.
        if (RequestBase::readResultSetBody(result, body, -1, QVariant(), layout, rows, {})
                != RequestBase::BodyRead::Read
            || rows.size() != 20000)
            state.SkipWithError("the body was not read");
        benchmark::DoNotOptimize(rows);
    }
    state.counters["body_bytes"] = double(body.size());
}

// What the service does for a SELECT: run it and write the whole response, as a document
// tree (0) or streamed (1).
void writeResultSet(benchmark::State &state, RequestBase::RowForm rowForm)
{
    TTestDatabase database(TTestDatabase::Embedded, QStringLiteral("bench-write-result-set"));
    fillRows8(database);
    {
        QSqlDatabase connection = openConnection(database, QStringLiteral("bench-write-result-set"));
        qint64 bytes = 0;
        for (auto _ : state) {
            // The query runs anew in each iteration, so its execution and the fetching of its rows
            // are part of the time.
            QSqlQuery query(connection);
            query.setForwardOnly(true);
            query.exec(QStringLiteral("select * from ROWS8 order by ID"));
            RequestBase writer;
            QByteArray body;
            bool written = false;
            // The argument comes from the registration below. The tree is built in full and then
            // turned into bytes, while the streamed way writes into body directly.
            if (state.range(0) == 0) {
                QDomDocument document;
                written = writer.writeQueryResults(query, RequestBase::newResponseDoc(document, QStringLiteral("sql")),
                                                   rowForm);
                body = RequestBase::documentBytes(document);
            } else {
                written = writer.writeQueryResponse(query, QStringLiteral("sql"), RequestBase::protocolVersion(),
                                                    rowForm, body);
            }
            if (!written)
                state.SkipWithError(qPrintable(writer.message()));
            // Kept outside the loop because body is gone at the end of each iteration; the counter
            // reports the last size.
            bytes = body.size();
            benchmark::DoNotOptimize(body);
        }
        state.counters["body_bytes"] = double(bytes);
        connection.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-write-result-set"));
    TSqlSchema::clearAll();
}

} // namespace

static void BM_StreamResultSet20000x8Plain(benchmark::State &state)
{
    streamResultSet(state, RequestBase::PlainRows);
}
BENCHMARK(BM_StreamResultSet20000x8Plain)->Unit(benchmark::kMillisecond);

// Works on the same kind of body as the streamed run above, so the two times compare reading the
// bytes directly with going through an XML reader.
static void BM_ReadResultSetBody20000x8Plain(benchmark::State &state)
{
    readResultSetBody(state, RequestBase::PlainRows);
}
BENCHMARK(BM_ReadResultSetBody20000x8Plain)->Unit(benchmark::kMillisecond);

static void BM_WriteResultSet20000x8Plain(benchmark::State &state)
{
    writeResultSet(state, RequestBase::PlainRows);
}
// Registers two runs, with names ending in /0 for the tree and /1 for the stream.
BENCHMARK(BM_WriteResultSet20000x8Plain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_ReadResultSet20000x8Plain(benchmark::State &state)
{
    readResultSet(state, RequestBase::PlainRows);
}
BENCHMARK(BM_ReadResultSet20000x8Plain)->Unit(benchmark::kMillisecond);

// Takes the same tree route as the plain run, so the difference in time is what handling
// compressed rows costs or saves.
static void BM_ReadResultSet20000x8Compressed(benchmark::State &state)
{
    readResultSet(state, RequestBase::CompressedRows);
}
BENCHMARK(BM_ReadResultSet20000x8Compressed)->Unit(benchmark::kMillisecond);

// A drill of 150 levels whose topics need 10 tables of 40 rows per level: one local run,
// then every level reader takes its rows of every table.
static void BM_TopicLevelBatch150Levels(benchmark::State &state)
{
    // Ten names, matching the number of tables that the batch is expected to return below.
    const QStringList tables{QStringLiteral("Z_CHO"),           QStringLiteral("L_CONTENT_QUESTION"),
                             QStringLiteral("L_QUESTION_FIGURED_CHORD"), QStringLiteral("G_LEVEL_OPTIONS"),
                             QStringLiteral("L_CHORD"),         QStringLiteral("L_CHORD_CONTEXT"),
                             QStringLiteral("L_CONTROLLER"),    QStringLiteral("L_KEY"),
                             QStringLiteral("Z_INT"),           QStringLiteral("L_INTERVAL")};
    TTestDatabase database(TTestDatabase::Embedded, QStringLiteral("bench-topic-levels"));
    for (const QString &table : tables) {
        database.execute(QStringLiteral("CREATE TABLE %1 (LEVEL_DEF_NUM INTEGER NOT NULL, N INTEGER NOT NULL, "
                                        "NAME VARCHAR(40), VAL INTEGER)")
                             .arg(table));
        // Fills 6,000 rows a table, levels 1 to 150 with rows 1 to 40 each; N starts again at 1
        // for every level.
        database.execute(QStringLiteral("EXECUTE BLOCK AS DECLARE L INTEGER = 1; DECLARE N INTEGER; BEGIN "
                                        "WHILE (L <= 150) DO BEGIN N = 1; WHILE (N <= 40) DO BEGIN "
                                        "INSERT INTO %1 VALUES (:L, :N, 'row ' || :N, :L * :N); N = N + 1; END "
                                        "L = L + 1; END END")
                             .arg(table));
    }
    {
        QSqlDatabase connection = openConnection(database, QStringLiteral("bench-topic-levels"));
        for (auto _ : state) {
            // The batch is made and run inside the loop, so both gathering the levels and querying
            // the tables are timed.
            TTopicLevelBatch batch(connection);
            for (int level = 1; level <= 150; ++level) {
                if (level % 2)
                    batch.addLevel(level, 124, QStringLiteral("Z_CHO"));
                else
                    batch.addLevel(level, 114, QStringLiteral("Z_INT"));
            }
            TTaskResult result;
            // The table count is checked as well, since a run that succeeds with fewer tables
            // would time less work.
            if (!batch.run(result, false) || batch.tables().size() != 10)
                state.SkipWithError(qPrintable(result.message()));
            int rows = 0;
            for (int level = 1; level <= 150; ++level) {
                for (const QString &table : batch.tables()) {
                    // A fresh pointer for each table, so the query before it is released first;
                    // one left null adds no rows.
                    std::unique_ptr<TSqlQuery> query;
                    batch.tableQuery(result, query, level, table);
                    while (query && query->next())
                        ++rows;
                }
            }
            // 150 levels, 10 tables and 40 rows make 60,000, which also proves that each level
            // reaches the tables of both topics.
            if (rows != 150 * 10 * 40)
                state.SkipWithError("rows missing");
        }
        connection.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-topic-levels"));
    TSqlSchema::clearAll();
}
// Three iterations are fixed, so the library does not repeat the run to find a count of its own.
BENCHMARK(BM_TopicLevelBatch150Levels)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // Nothing needs ending after the run: databases and connections are local to the benchmarks
    // and go while this object still exists.
    QCoreApplication application(argc, argv);
    // Keeps debug messages from adding their own cost to the timings.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
