/*
 * Exercises TTopicLevelBatch, which collects levels, works out the tables they need and fetches
 * the rows of all of them together, and RequestBase::processTopicLevels(), which answers such a
 * request as XML. A batch is filled with addLevel(), gets its data from run() or setResponse(),
 * and is then read per level and table with tableQuery(). Three embedded databases carry the same
 * rows except for one marker text, so a test can tell which of them answered. The main and plain
 * connections stay open for the whole run, while the local copy is opened only by the test that
 * reads it.
 */
#include "../sql_test_connection.h"
#include "core/task_result.h"
#include "database/http_ibase_common/request_base.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/topic_levels/topic_level_batch.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using THttpIBase::RequestBase;

namespace {

// The two names must differ: the schema cache is keyed by connection name, and only one of these
// databases has G_LEVEL_OPTIONS.
const QString MainConnection = QStringLiteral("topic-level-batch");
const QString PlainConnection = QStringLiteral("topic-level-batch-plain");
// The connection name under which a cloud session keeps its local copy.
const QString LocalCopyConnection = QStringLiteral("koldar5local");

// The arguments of one addLevel() call, in call order. An empty topicTable means that the topic
// has no table of its own.
struct Level
{
    int levelNum;
    int topicNum;
    QString topicTable;
};

} // namespace

// Lets a list of levels travel through a test data column. The macro has to stand at global scope,
// so the unnamed namespace is closed before it.
Q_DECLARE_METATYPE(QList<Level>)

class TstTopicLevelBatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void tablesByTopic_data();
    void tablesByTopic();
    void levelOptionsOnlyWhenTheSchemaHasThem();
    void localCopyUsable_data();
    void localCopyUsable();
    void rowsPerLevelMatchTheDatabase();
    void tableQueryFailsForTablesNotFetched();
    void emptyBatchFails();
    void damagedTablesFail();
    void requestChecks_data();
    void requestChecks();
    void lowerCaseTablesAreUpperCased();
    void suppliedLevelsReadFromTheLocalCopy();

private:
    // Reads the expected rows straight from the database, bypassing the batch, as the reference
    // for the comparison.
    QList<QVariantList> directRows(const QString &table, int levelNum);

    TTestDatabase *mDatabase = nullptr;
    TTestDatabase *mPlainDatabase = nullptr;
    TTestDatabase *mCopyDatabase = nullptr; // the local copy of a cloud session
    QSqlDatabase mConnection;
    QSqlDatabase mPlain;
};

namespace {

// Fills an empty database and stops at the first statement that fails, after logging it. The
// marker becomes the text of question 1 of level 5, the one value that differs between the
// databases.
bool createLevelTables(TTestDatabase &database, bool withLevelOptions, const QString &marker)
{
    // These are the tables that topic 124 needs, so a batch for it can really run; tables of other
    // topics, such as Z_MOD, are not created. G_USER has no LEVEL_DEF_NUM column and serves as a
    // table that exists but must be refused.
    QStringList statements{
        u"CREATE TABLE L_CONTENT_QUESTION (LEVEL_DEF_NUM INTEGER NOT NULL, QUESTION_NUM INTEGER NOT NULL, "
        "TXT VARCHAR(20), PRIMARY KEY (LEVEL_DEF_NUM, QUESTION_NUM))"_qs,
        u"CREATE TABLE L_QUESTION_FIGURED_CHORD (LEVEL_DEF_NUM INTEGER NOT NULL, N INTEGER NOT NULL)"_qs,
        u"CREATE TABLE L_CHORD (LEVEL_DEF_NUM INTEGER NOT NULL, N INTEGER NOT NULL, NAME VARCHAR(20))"_qs,
        u"CREATE TABLE L_CHORD_CONTEXT (LEVEL_DEF_NUM INTEGER NOT NULL, N INTEGER NOT NULL)"_qs,
        u"CREATE TABLE L_CONTROLLER (LEVEL_DEF_NUM INTEGER NOT NULL, N INTEGER NOT NULL)"_qs,
        u"CREATE TABLE L_KEY (LEVEL_DEF_NUM INTEGER NOT NULL, N INTEGER NOT NULL, FIFTHS INTEGER)"_qs,
        u"CREATE TABLE Z_CHO (LEVEL_DEF_NUM INTEGER NOT NULL PRIMARY KEY, DRILL_TYPE INTEGER, NOTE VARCHAR(20))"_qs,
        u"CREATE TABLE G_USER (USER_NUM INTEGER NOT NULL PRIMARY KEY, PASSWORD VARCHAR(40))"_qs,
        u"INSERT INTO G_USER VALUES (1, 'secret')"_qs,
    };
    if (withLevelOptions)
        statements.append(u"CREATE TABLE G_LEVEL_OPTIONS (LEVEL_DEF_NUM INTEGER NOT NULL PRIMARY KEY, OPTS VARCHAR(40))"_qs);
    // Rows of levels 5 and 6 (supplied) and 1000001 (custom), inserted out of order.
    statements += {
        u"INSERT INTO L_CONTENT_QUESTION VALUES (6, 2, 'six-b')"_qs,
        u"INSERT INTO L_CONTENT_QUESTION VALUES (5, 2, 'five-b')"_qs,
        u"INSERT INTO L_CONTENT_QUESTION VALUES (6, 1, 'six-a')"_qs,
        u"INSERT INTO L_CONTENT_QUESTION VALUES (5, 1, '%1')"_qs.arg(marker),
        u"INSERT INTO L_CONTENT_QUESTION VALUES (1000001, 1, 'custom')"_qs,
        u"INSERT INTO L_CHORD VALUES (5, 3, 'V7')"_qs,
        u"INSERT INTO L_CHORD VALUES (5, 1, 'I')"_qs,
        u"INSERT INTO L_CHORD VALUES (7, 1, 'other level')"_qs,
        u"INSERT INTO L_KEY VALUES (6, 1, -3)"_qs,
        u"INSERT INTO L_KEY VALUES (6, 2, NULL)"_qs,
        u"INSERT INTO Z_CHO VALUES (5, 2, 'five')"_qs,
        u"INSERT INTO Z_CHO VALUES (6, 4, NULL)"_qs,
    };
    // Tables come before rows in the list, so each insert finds its table.
    for (const QString &sql : statements) {
        QString error;
        if (!database.execute(sql, &error)) {
            qWarning() << sql << error;
            return false;
        }
    }
    return true;
}

// Takes the columns by position, so comparing two lists checks the number and order of the columns
// as well as their values.
QVariantList values(const QSqlRecord &record)
{
    QVariantList list;
    for (int i = 0; i < record.count(); ++i)
        list.append(record.value(i));
    return list;
}

} // namespace

void TstTopicLevelBatch::initTestCase()
{
    mDatabase = new TTestDatabase(TTestDatabase::Embedded, QStringLiteral("topic_levels"));
    QVERIFY2(mDatabase->isValid(), qPrintable(mDatabase->errorText()));
    // Each database gets its own marker: "five-a" here, "plain" and "local-copy" below.
    QVERIFY(createLevelTables(*mDatabase, true, u"five-a"_qs));
    mPlainDatabase = new TTestDatabase(TTestDatabase::Embedded, QStringLiteral("topic_levels_plain"));
    QVERIFY2(mPlainDatabase->isValid(), qPrintable(mPlainDatabase->errorText()));
    QVERIFY(createLevelTables(*mPlainDatabase, false, u"plain"_qs));
    mCopyDatabase = new TTestDatabase(TTestDatabase::Embedded, QStringLiteral("topic_levels_copy"));
    QVERIFY2(mCopyDatabase->isValid(), qPrintable(mCopyDatabase->errorText()));
    QVERIFY(createLevelTables(*mCopyDatabase, true, u"local-copy"_qs));

    QString error;
    mConnection = openTestConnection(*mDatabase, MainConnection, &error);
    QVERIFY2(mConnection.isOpen(), qPrintable(error));
    mPlain = openTestConnection(*mPlainDatabase, PlainConnection, &error);
    QVERIFY2(mPlain.isOpen(), qPrintable(error));
}

void TstTopicLevelBatch::cleanupTestCase()
{
    // Both member copies must be released before their connections can be removed by name.
    mConnection = QSqlDatabase();
    mPlain = QSqlDatabase();
    closeTestConnection(MainConnection);
    closeTestConnection(PlainConnection);
    // The test that opens this connection closes it at its end, but a failed check returns from
    // that test early and leaves it open. If the name is already gone, the call has nothing to do.
    closeTestConnection(LocalCopyConnection);
    // The schema cache is process-wide and outlives the connections, so it is emptied separately.
    TSqlSchema::clearAll();
    delete mDatabase;
    delete mPlainDatabase;
    delete mCopyDatabase;
}

QList<QVariantList> TstTopicLevelBatch::directRows(const QString &table, int levelNum)
{
    QSqlQuery query(mConnection);
    // L_ tables can hold several rows per level and need the second column to fix their order:
    // L_CHORD gets N = 3 before N = 1 for level 5, and must come back as 1, 3. The other tables
    // read here have LEVEL_DEF_NUM as primary key, so a level has at most one row.
    const QString order = table.startsWith(u"L_"_qs) ? u"1, 2"_qs : u"1"_qs;
    if (!query.exec(u"select * from %1 where LEVEL_DEF_NUM = %2 order by %3"_qs.arg(table).arg(levelNum).arg(order)))
        qWarning() << query.lastError().text();
    QList<QVariantList> rows;
    while (query.next())
        rows.append(values(query.record()));
    return rows;
}

// Tables by topic as the topic table gives them: the topic's own table, the group every
// topic needs, then each group of the topic once, in the order first needed.
void TstTopicLevelBatch::tablesByTopic_data()
{
    // Names and types of the columns must match the QFETCH calls in the test function.
    QTest::addColumn<QList<Level>>("levels");
    QTest::addColumn<QString>("levelNums");
    QTest::addColumn<QString>("tables");

    // G_LEVEL_OPTIONS belongs to this group only because the schema of the main connection has
    // that table.
    const QString common = u"L_CONTENT_QUESTION,L_QUESTION_FIGURED_CHORD,G_LEVEL_OPTIONS"_qs;
    // Both levels need the same tables, so each table is listed once while both level numbers are
    // kept.
    QTest::newRow("two chord levels") << QList<Level>{{5, 124, u"Z_CHO"_qs}, {6, 124, u"Z_CHO"_qs}} << "5,6"
                                      << u"Z_CHO,"_qs + common + u",L_CHORD,L_CHORD_CONTEXT,L_CONTROLLER,L_KEY"_qs;
    // A repeated level stays in the number list, giving "5,5", but adds no table a second time.
    QTest::newRow("same level twice") << QList<Level>{{5, 118, u"Z_MOD"_qs}, {5, 118, u"Z_MOD"_qs}} << "5,5"
                                      << u"Z_MOD,"_qs + common;
    QTest::newRow("intervals") << QList<Level>{{9, 114, u"Z_INT"_qs}} << "9"
                               << u"Z_INT,"_qs + common + u",L_CONTROLLER,L_INTERVAL,L_KEY"_qs;
    // The second topic adds only what the first did not bring: L_CONTROLLER and L_SCALE come from
    // topic 112, and topic 115 then appends just its own Z_JAZSCA.
    QTest::newRow("scales then jazz scales") << QList<Level>{{1, 112, u"Z_SCA"_qs}, {2, 115, u"Z_JAZSCA"_qs}} << "1,2"
                                             << u"Z_SCA,"_qs + common + u",L_CONTROLLER,L_SCALE,Z_JAZSCA"_qs;
    QTest::newRow("cadences") << QList<Level>{{3, 137, u"Z_CAD"_qs}} << "3"
                              << u"Z_CAD,"_qs + common + u",L_CAD_NAME,L_CAD_NUMBER"_qs;
    // With no topic table the list starts at the common group.
    QTest::newRow("custom topic") << QList<Level>{{1000001, 1000003, QString()}} << "1000001"
                                  << common + u",L_CONTROLLER"_qs;
    QTest::newRow("harmony") << QList<Level>{{4, 157, u"Z_CHOPRO"_qs}} << "4"
                             << u"Z_CHOPRO,"_qs + common
                                    + u",L_HARMONY_CHORD,L_HARMONY_CAD_INTERNAL,L_HARMONY_CAD_FINAL,L_HARMONY_VOCAB"_qs;
    QTest::newRow("scale relations") << QList<Level>{{8, 116, u"Z_CHOSCAREL"_qs}} << "8"
                                     << u"Z_CHOSCAREL,"_qs + common + u",Z_CHOSCAREL_RELATION"_qs;
    QTest::newRow("Yarvela rhythm") << QList<Level>{{8, 222, u"Y_RHY"_qs}} << "8"
                                    << u"Y_RHY,"_qs + common + u",L_RHYTHM_TIME,L_RHYTHM_NOTE,L_RHYTHM_FRAGMENT"_qs;
}

void TstTopicLevelBatch::tablesByTopic()
{
    QFETCH(QList<Level>, levels);
    QFETCH(QString, levelNums);
    QFETCH(QString, tables);

    // Only the lists are built here. The batch is never run, so the tables it names need not exist
    // in the test database.
    TTopicLevelBatch batch(mConnection);
    for (const Level &level : levels)
        batch.addLevel(level.levelNum, level.topicNum, level.topicTable);
    QCOMPARE(batch.levelNums(), levelNums);
    QCOMPARE(batch.tableNamesText(), tables);
}

void TstTopicLevelBatch::levelOptionsOnlyWhenTheSchemaHasThem()
{
    TTopicLevelBatch batch(mPlain);
    batch.addLevel(5, 118, u"Z_MOD"_qs);
    // The plain schema lacks G_LEVEL_OPTIONS, so the name is left out; asking for it would make
    // the statement fail there.
    QCOMPARE(batch.tableNamesText(), u"Z_MOD,L_CONTENT_QUESTION,L_QUESTION_FIGURED_CHORD"_qs);
}

void TstTopicLevelBatch::localCopyUsable_data()
{
    QTest::addColumn<QList<Level>>("levels");
    QTest::addColumn<bool>("usable");

    // 999999 is the highest level number still served by the local copy.
    QTest::newRow("supplied levels") << QList<Level>{{5, 124, u"Z_CHO"_qs}, {999999, 118, u"Z_MOD"_qs}} << true;
    // 1000000 is the first custom number, and a single custom level rules out the copy for the
    // whole batch, level 5 included.
    QTest::newRow("a custom level") << QList<Level>{{5, 124, u"Z_CHO"_qs}, {1000000, 124, u"Z_CHO"_qs}} << false;
    // Level 3 is a supplied level, so here the topic alone rules out the local copy; the same goes
    // for the next row.
    QTest::newRow("cadences") << QList<Level>{{3, 137, u"Z_CAD"_qs}} << false;
    QTest::newRow("Yarvela cadences") << QList<Level>{{3, 218, u"Y_CAD"_qs}} << false;
}

void TstTopicLevelBatch::localCopyUsable()
{
    QFETCH(QList<Level>, levels);
    QFETCH(bool, usable);

    TTopicLevelBatch batch(mConnection);
    for (const Level &level : levels)
        batch.addLevel(level.levelNum, level.topicNum, level.topicTable);
    // The answer depends on the levels added: no run() is needed before asking.
    QCOMPARE(batch.localCopyUsable(), usable);
}

// The rows each level reader gets from the batch are the rows the database holds for
// that level, in the order of the batched statement.
void TstTopicLevelBatch::rowsPerLevelMatchTheDatabase()
{
    TTopicLevelBatch batch(mConnection);
    batch.addLevel(5, 124, u"Z_CHO"_qs);
    batch.addLevel(6, 124, u"Z_CHO"_qs);
    TTaskResult result;
    // The second argument is false, so the batch reads from its own connection, the one
    // directRows() uses.
    QVERIFY2(batch.run(result, false), qPrintable(result.message()));

    for (const QString &table : batch.tables()) {
        // Some of these tables, such as L_CONTROLLER, hold no rows. They still count as fetched
        // and give an empty result, which is not the same as a table that was never requested.
        QVERIFY2(batch.hasTable(table), qPrintable(table));
        for (const int levelNum : {5, 6}) {
            std::unique_ptr<TSqlQuery> query;
            // The batch holds the rows of both levels together; tableQuery() hands out a new query
            // over those of one level, owned by the caller.
            QVERIFY2(batch.tableQuery(result, query, levelNum, table), qPrintable(result.message()));
            QList<QVariantList> rows;
            while (query->next())
                rows.append(values(query->record()));
            // The data includes null columns, FIFTHS and NOTE of level 6, so nulls must survive
            // the way through the batch too.
            QCOMPARE(rows, directRows(table, levelNum));
        }
    }

    // Typed reads by column name, as the level readers make them.
    std::unique_ptr<TSqlQuery> query;
    QVERIFY(batch.tableQuery(result, query, 5, u"L_CHORD"_qs));
    QVERIFY(query->next());
    // The rows arrive sorted although they were inserted the other way round: 'I' with N = 1
    // first, then 'V7' with N = 3.
    QCOMPARE(query->valueString(u"NAME"_qs), u"I"_qs);
    QVERIFY(query->next());
    QCOMPARE(query->valueInt(u"N"_qs), 3);
    QVERIFY(!query->next());
    // Level 7's row was not asked for.
    QVERIFY(batch.tableQuery(result, query, 7, u"L_CHORD"_qs));
    // A level outside the batch gives an empty result without an error, even though the database
    // has a row for it.
    QVERIFY(!query->next());
    QVERIFY(result.isOk());
}

void TstTopicLevelBatch::tableQueryFailsForTablesNotFetched()
{
    TTopicLevelBatch batch(mConnection);
    // Topic 118 needs no group beyond the common one, so L_KEY is not fetched although the
    // database has it. Z_CHO is given as the topic table because the batch is really run and needs
    // a table that exists.
    batch.addLevel(5, 118, u"Z_CHO"_qs);
    TTaskResult result;
    QVERIFY(batch.run(result, false));
    QVERIFY(!batch.hasTable(u"L_KEY"_qs));
    std::unique_ptr<TSqlQuery> query;
    QVERIFY(!batch.tableQuery(result, query, 5, u"L_KEY"_qs));
    QCOMPARE(result.message(), u"Table name L_KEY not found in results"_qs);
    QCOMPARE(result.errorType(), TErrorTypeNS::etInvalidServerResponse);
    // A failed call leaves the pointer null, so callers must check the return value before using
    // the query.
    QVERIFY(!query);
}

void TstTopicLevelBatch::emptyBatchFails()
{
    TTopicLevelBatch batch(mConnection);
    TTaskResult result;
    // Without levels there is nothing to select, so the call fails before any rows are read.
    QVERIFY(!batch.run(result, false));
    QCOMPARE(result.message(), u"No level numbers in topiclevels request"_qs);
    QCOMPARE(result.errorType(), TErrorTypeNS::etInvalidRequest);
}

// A response set from outside (the service's) is read as carefully as any result set.
void TstTopicLevelBatch::damagedTablesFail()
{
    QDomDocument response;
    // Two separate defects: L_KEY announces three records but holds two, and L_CHORD has the text
    // 'x' in an integer column.
    QVERIFY(response.setContent(
        u"<topiclevelsResponse version=\"1025\">"
        "<L_KEY fieldcount=\"2\" recordcount=\"3\"><fields><field name=\"LEVEL_DEF_NUM\" type=\"int\"/>"
        "<field name=\"N\" type=\"int\"/></fields>"
        "<record><value v=\"5\"/><value v=\"1\"/></record><record><value v=\"6\"/><value v=\"1\"/></record>"
        "</L_KEY>"
        "<L_CHORD fieldcount=\"2\" recordcount=\"1\"><fields><field name=\"LEVEL_DEF_NUM\" type=\"int\"/>"
        "<field name=\"N\" type=\"int\"/></fields>"
        "<record><value v=\"5\"/><value v=\"x\"/></record></L_CHORD>"
        "</topiclevelsResponse>"_qs));
    TTopicLevelBatch batch(mConnection);
    batch.setResponse(response);
    // hasTable() only tells that the table is present; the damage shows when tableQuery() reads
    // it.
    QVERIFY(batch.hasTable(u"L_KEY"_qs));

    TTaskResult result;
    std::unique_ptr<TSqlQuery> query;
    QVERIFY(!batch.tableQuery(result, query, 5, u"L_KEY"_qs));
    QCOMPARE(result.message(), u"mismatching record count, expected 3, received 2"_qs);
    // Cleared so that the checks that follow see only what reading L_CHORD reports.
    result.clear();
    QVERIFY(!batch.tableQuery(result, query, 5, u"L_CHORD"_qs));
    // Records are counted from 1, and the field is named by its column.
    QCOMPARE(result.message(), u"record 1 field N invalid int value 'x'"_qs);
    QCOMPARE(result.errorType(), TErrorTypeNS::etInvalidServerResponse);
    QVERIFY(!query);
}

// What the answering side accepts: numbers that are integers and tables of level rows,
// before anything reaches the statement.
void TstTopicLevelBatch::requestChecks_data()
{
    QTest::addColumn<QString>("levelNums");
    QTest::addColumn<QString>("tables");
    QTest::addColumn<QString>("message");

    QTest::newRow("no levels") << "" << "L_KEY" << "No level numbers in topiclevels request";
    // Splitting "L_KEY," at the comma leaves an empty second entry, which is reported and not
    // skipped.
    QTest::newRow("trailing comma") << "5" << "L_KEY," << "Empty table in topiclevels request";
    // An entry of blanks is trimmed and then counts as empty.
    QTest::newRow("blank table") << "5" << "L_KEY, ,Z_CHO" << "Empty table in topiclevels request";
    // The text is split at commas first: "5" passes, and the whole remainder "6) or (1=1" is
    // refused as one number.
    QTest::newRow("level not a number") << "5,6) or (1=1" << "L_KEY"
                                        << "Invalid level number '6) or (1=1' in topiclevels request";
    QTest::newRow("empty level") << "5,,6" << "L_KEY" << "Invalid level number '' in topiclevels request";
    // The table exists but has no level column; it gets the same message as a table that does not
    // exist.
    QTest::newRow("table without levels") << "5" << "G_USER" << "Unknown table G_USER in topiclevels request";
    QTest::newRow("table that does not exist") << "5" << "L_NOWHERE" << "Unknown table L_NOWHERE in topiclevels request";
    // The entire entry is taken as one table name, upper-cased before it is looked up, so the
    // message shows it in capitals.
    QTest::newRow("statement text") << "5" << "L_KEY X union select 1 from G_USER"
                                    << "Unknown table L_KEY X UNION SELECT 1 FROM G_USER in topiclevels request";
}

void TstTopicLevelBatch::requestChecks()
{
    QFETCH(QString, levelNums);
    QFETCH(QString, tables);
    QFETCH(QString, message);

    QDomDocument document;
    QDomElement request = document.createElement(u"topiclevels"_qs);
    request.setAttribute(u"level_nums"_qs, levelNums);
    request.setAttribute(u"topic_tables"_qs, tables);
    QDomElement response = document.createElement(u"topiclevelsResponse"_qs);
    // A new worker for each row, so its message and error type stem from this call alone.
    RequestBase worker;
    QVERIFY(!worker.processTopicLevels(request, response, mConnection));
    QCOMPARE(worker.message(), message);
    QCOMPARE(worker.errorType(), TErrorTypeNS::etInvalidRequest);
}

void TstTopicLevelBatch::lowerCaseTablesAreUpperCased()
{
    QDomDocument document;
    QDomElement request = document.createElement(u"topiclevels"_qs);
    // The blanks around the numbers and the lower-case table names are deliberate: both are
    // normalized before use.
    request.setAttribute(u"level_nums"_qs, u" 6 , 5"_qs);
    request.setAttribute(u"topic_tables"_qs, u"l_key, z_cho"_qs);
    QDomElement response = document.createElement(u"topiclevelsResponse"_qs);
    RequestBase worker;
    QVERIFY2(worker.processTopicLevels(request, response, mConnection), qPrintable(worker.message()));

    const QDomElement keys = response.firstChildElement();
    // The answer has one element per requested table, in request order and under the upper-case
    // name.
    QCOMPARE(keys.tagName(), u"L_KEY"_qs);
    // Both L_KEY rows belong to level 6; level 5 has none there.
    QCOMPARE(keys.attribute(u"recordcount"_qs), u"2"_qs);
    const QDomElement topic = keys.nextSiblingElement();
    QCOMPARE(topic.tagName(), u"Z_CHO"_qs);
    // One row for each of the two levels.
    QCOMPARE(topic.attribute(u"recordcount"_qs), u"2"_qs);
    // The answering side returns just the tables asked for. Adding the common group is left to the
    // batch.
    QVERIFY(topic.nextSiblingElement().isNull());
}

void TstTopicLevelBatch::suppliedLevelsReadFromTheLocalCopy()
{
    {
        QString error;
        // The handle lives only in this block. The connection stays registered under its name,
        // which is how the batch finds it, and no copy is left to hinder its removal at the end.
        QSqlDatabase local = openTestConnection(*mCopyDatabase, LocalCopyConnection, &error);
        QVERIFY2(local.isOpen(), qPrintable(error));
    }
    // Reads the text of the first question of level 5, which is the marker of the database that
    // answered. It relies on the rows being sorted, since question 2 was inserted before question
    // 1. A failed read gives an empty string, which matches no marker.
    auto firstText = [](const TTopicLevelBatch &batch) {
        TTaskResult result;
        std::unique_ptr<TSqlQuery> query;
        if (!batch.tableQuery(result, query, 5, u"L_CONTENT_QUESTION"_qs) || !query->next())
            return QString();
        return query->valueString(u"TXT"_qs);
    };

    TTopicLevelBatch supplied(mConnection);
    // Without a topic table, topic 118 asks only for the common tables, and both databases used
    // here have those.
    supplied.addLevel(5, 118, QString());
    TTaskResult result;
    QVERIFY2(supplied.run(result, true), qPrintable(result.message()));
    QCOMPARE(firstText(supplied), u"local-copy"_qs);

    // Not asked to read locally: the batch's own connection.
    QVERIFY(supplied.run(result, false));
    // Running the same batch again replaces the rows of the earlier run.
    QCOMPARE(firstText(supplied), u"five-a"_qs);

    // A custom level: the local copy cannot serve the batch.
    TTopicLevelBatch custom(mConnection);
    custom.addLevel(5, 118, QString());
    custom.addLevel(1000001, 118, QString());
    QVERIFY(custom.run(result, true));
    // The batch is not split: level 5 is read from the main connection as well, because level
    // 1000001 travels with it.
    QCOMPARE(firstText(custom), u"five-a"_qs);
    closeTestConnection(LocalCopyConnection);
}

QTEST_GUILESS_MAIN(TstTopicLevelBatch)
#include "tst_topic_level_batch.moc"
