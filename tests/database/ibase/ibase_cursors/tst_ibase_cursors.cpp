#include "../common/ibase_test_connection.h"

#include <QtSql/QSqlField>
#include <QtSql/QSqlRecord>
#include <QtSql/QSqlResult>
#include <QtTest/QtTest>

#include <firebird/Interface.h>
#include <ibase.h>

// Cursors and transactions of the Firebird driver: what a select's cursor does when its
// transaction ends under it, statements that end a transaction themselves, parameters that
// the engine only tests for null, and how statements describe their columns and type.
class tst_IBaseCursors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void cursorAfterTransactionEnds_data();
    void cursorAfterTransactionEnds();
    void commitStatementEndsDriverTransaction();
    void executeAfterRefusedPrepare();
    void forwardOnlyValuesMatchScrollable();
    void nullTestParameter_data();
    void nullTestParameter();
    void recordOfEveryType();
    void selectForUpdateRunsAgain();
    void statementHandleType_data();
    void statementHandleType();

private:
    std::unique_ptr<TTestDatabase> mDatabase;
    std::unique_ptr<TIBaseConnection> mConnection;
};

namespace {

// The error of a fetch from a cursor that its transaction's end has closed.
void verifyCursorClosedError(const QSqlError &error)
{
    QCOMPARE(error.type(), QSqlError::StatementError);
    QCOMPARE(error.driverText(), QStringLiteral("Could not fetch next item"));
    QCOMPARE(error.nativeErrorCode(), QStringLiteral("335544436"));
    QCOMPARE(error.databaseText(),
             QStringLiteral("SQL error code = -504 - Invalid cursor reference - Cursor is not open"));
}

QStringList rows(QSqlQuery &query)
{
    QStringList values;
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i).toString();
        values << row.join(QLatin1Char('/'));
    }
    return values;
}

} // namespace

void tst_IBaseCursors::initTestCase()
{
    mDatabase = std::make_unique<TTestDatabase>();
    QVERIFY2(mDatabase->isValid(), qPrintable(mDatabase->errorText()));
    const QStringList schema = {
        "CREATE TABLE T (ID INTEGER NOT NULL, B BLOB SUB_TYPE TEXT, BB BLOB, C CHAR(3), V VARCHAR(7), "
        "N NUMERIC(9,2), N18 NUMERIC(18,3), D DOUBLE PRECISION, F FLOAT, S SMALLINT, BI BIGINT, DT DATE, TM TIME, "
        "TS TIMESTAMP, BO BOOLEAN, OC CHAR(4) CHARACTER SET OCTETS, AR INTEGER[3])",
        "CREATE TABLE LOG (V INTEGER)",
        "CREATE PROCEDURE P_LOG (A INTEGER) AS BEGIN INSERT INTO LOG VALUES (:A); END",
    };
    for (const QString &sql : schema) {
        QString error;
        QVERIFY2(mDatabase->execute(sql, &error), qPrintable(sql + ": " + error));
    }
    mConnection = std::make_unique<TIBaseConnection>(*mDatabase);
    QVERIFY2(mConnection->open(), qPrintable(mConnection->db().lastError().text()));
}

void tst_IBaseCursors::cleanupTestCase()
{
    mConnection.reset();
    mDatabase.reset();
}

void tst_IBaseCursors::init()
{
    QCOMPARE(mConnection->exec("DELETE FROM T"), QString());
    QCOMPARE(mConnection->exec("DELETE FROM LOG"), QString());
    for (const char *sql : {"INSERT INTO T (ID, B) VALUES (1, 'one')", "INSERT INTO T (ID, B) VALUES (2, 'two')",
                            "INSERT INTO T (ID, B) VALUES (3, 'three')"})
        QCOMPARE(mConnection->exec(QString::fromLatin1(sql)), QString());
}

void tst_IBaseCursors::cursorAfterTransactionEnds_data()
{
    QTest::addColumn<bool>("commit");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QStringList>("expected");

    const QString ids = QStringLiteral("SELECT ID FROM T ORDER BY ID");
    // Reading a blob gives the transaction a handle of the handle API, whose end frees the
    // cursors on it in the client library.
    const QString blobs = QStringLiteral("SELECT ID, B FROM T ORDER BY ID");
    const QStringList idRows = {"1", "2", "3"};
    const QStringList blobRows = {"1/one", "2/two", "3/three"};
    QTest::newRow("commit") << true << ids << idRows;
    QTest::newRow("rollback") << false << ids << idRows;
    QTest::newRow("commit, blob read") << true << blobs << blobRows;
    QTest::newRow("rollback, blob read") << false << blobs << blobRows;
}

void tst_IBaseCursors::cursorAfterTransactionEnds()
{
    QFETCH(bool, commit);
    QFETCH(QString, select);
    QFETCH(QStringList, expected);

    QSqlDatabase db = mConnection->db();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    QVERIFY(db.transaction());
    QVERIFY2(query.exec(select), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0), QVariant(1));
    QVERIFY(commit ? db.commit() : db.rollback());

    // The engine has closed the cursor with its transaction; every further fetch says so.
    QVERIFY(!query.next());
    verifyCursorClosedError(query.lastError());
    QVERIFY(!query.next());
    verifyCursorClosedError(query.lastError());

    // Executed again, the statement runs in a transaction of its own.
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QCOMPARE(rows(query), expected);
}

void tst_IBaseCursors::commitStatementEndsDriverTransaction()
{
    QSqlDatabase db = mConnection->db();
    QVERIFY(db.transaction());
    QCOMPARE(mConnection->exec("INSERT INTO T (ID) VALUES (4)"), QString());
    QSqlQuery reader(db);
    reader.setForwardOnly(true);
    QVERIFY(reader.exec("SELECT ID, B FROM T ORDER BY ID"));
    QVERIFY(reader.next());

    // COMMIT as a statement ends the driver transaction: its work is kept, the other query's
    // cursor is closed with it, and the driver has no transaction left to end.
    QSqlQuery commit(db);
    QVERIFY(!commit.exec("COMMIT"));
    QCOMPARE(mDatabase->selectValue("SELECT COUNT(*) FROM T").toInt(), 4);
    QVERIFY(!reader.next());
    verifyCursorClosedError(reader.lastError());
    QVERIFY(!db.commit());

    // The driver and both queries carry on.
    QVERIFY(db.transaction());
    QVERIFY2(reader.exec(), qPrintable(reader.lastError().text()));
    QCOMPARE(rows(reader).size(), 4);
    QVERIFY(db.rollback());
    QVERIFY2(commit.exec("SELECT COUNT(*) FROM T"), qPrintable(commit.lastError().text()));
    QVERIFY(commit.next());
    QCOMPARE(commit.value(0).toInt(), 4);
}

void tst_IBaseCursors::forwardOnlyValuesMatchScrollable()
{
    // Rows of every type, one of them all null; the array stays null, as arrays are written
    // through parameters only.
    QCOMPARE(mConnection->exec("DELETE FROM T"), QString());
    for (const char *sql :
         {"INSERT INTO T VALUES (1, 'text one', x'0102', 'abc', 'varying', 12.5, 123456789012.345, 2.25, 1.5, -7, "
          "9000000000, '2026-03-29', '01:59:30.1234', '2026-10-25 02:30:00.5', TRUE, x'00FF10AB', NULL)",
          "INSERT INTO T VALUES (2, 'text two', x'03', 'de', 'v2', -0.01, 0.001, -1e300, 0, 32767, -1, "
          "'1858-11-17', '23:59:59.9999', '2000-02-29 00:00:00', FALSE, x'01020304', NULL)",
          "INSERT INTO T (ID) VALUES (3)"})
        QCOMPARE(mConnection->exec(QString::fromLatin1(sql)), QString());
    const QString select = QStringLiteral("SELECT * FROM T ORDER BY ID");

    QList<QList<QVariant>> expected;
    QSqlQuery scrollable(mConnection->db());
    QVERIFY2(scrollable.exec(select), qPrintable(scrollable.lastError().text()));
    const int columns = scrollable.record().count();
    while (scrollable.next()) {
        QList<QVariant> row;
        for (int i = 0; i < columns; ++i)
            row << scrollable.value(i);
        expected << row;
    }
    QCOMPARE(expected.size(), 3);

    // Read back to front, each column twice with its null test in between, so that a value
    // left from the row before or from a neighbouring column shows.
    QSqlQuery forward(mConnection->db());
    forward.setForwardOnly(true);
    QVERIFY2(forward.exec(select), qPrintable(forward.lastError().text()));
    for (const QList<QVariant> &row : std::as_const(expected)) {
        QVERIFY(forward.next());
        for (int i = columns - 1; i >= 0; --i) {
            const QString where = QStringLiteral("row %1, column %2").arg(row.at(0).toInt()).arg(i);
            QVERIFY2(forward.value(i).metaType() == row.at(i).metaType(), qPrintable(where));
            QVERIFY2(forward.isNull(i) == row.at(i).isNull(), qPrintable(where));
            QVERIFY2(forward.value(i) == row.at(i), qPrintable(where));
        }
        QVERIFY(!forward.value(columns).isValid());
        QVERIFY(forward.isNull(-1));
    }
    QVERIFY(!forward.next());
    QVERIFY(!forward.value(0).isValid());

    // last() fetches past the end and then reads the row it stopped on.
    QVERIFY2(forward.exec(select), qPrintable(forward.lastError().text()));
    QVERIFY(forward.next());
    QCOMPARE(forward.value(0), expected.first().at(0));
    QVERIFY(forward.last());
    for (int i = 0; i < columns; ++i)
        QVERIFY2(forward.value(i) == expected.last().at(i), qPrintable(QStringLiteral("last row, column %1").arg(i)));
}

void tst_IBaseCursors::executeAfterRefusedPrepare()
{
    QSqlQuery query(mConnection->db());
    QVERIFY(!query.prepare("SELECT NOPE FROM T"));
    QVERIFY(!query.exec());
    const QSqlError error = query.lastError();
    QCOMPARE(error.type(), QSqlError::UnknownError);
    QCOMPARE(error.driverText(), QStringLiteral("Unable to execute query"));
    QCOMPARE(error.databaseText(), QStringLiteral("Attempt to execute an unprepared dynamic SQL statement."));
    QCOMPARE(error.nativeErrorCode(), QStringLiteral("335544711"));

    // A statement prepared afterwards runs.
    QVERIFY2(query.prepare("SELECT COUNT(*) FROM T"), qPrintable(query.lastError().text()));
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 3);
}

void tst_IBaseCursors::nullTestParameter_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("count");

    // The engine describes a parameter that it only tests for null by the null type alone.
    const QString alone = QStringLiteral("SELECT COUNT(*) FROM T WHERE ? IS NULL");
    QTest::newRow("null") << alone << QVariantList{QVariant()} << 3;
    QTest::newRow("number") << alone << QVariantList{5} << 0;
    QTest::newRow("empty text") << alone << QVariantList{QString(QLatin1String(""))} << 0;
    const QString mixed = QStringLiteral("SELECT COUNT(*) FROM T WHERE ? IS NULL OR ID = ?");
    QTest::newRow("null, then a key") << mixed << QVariantList{QVariant(), 1} << 3;
    QTest::newRow("number, then a key") << mixed << QVariantList{7, 1} << 1;
}

void tst_IBaseCursors::nullTestParameter()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(int, count);

    QSqlQuery query(mConnection->db());
    QVERIFY2(query.prepare(sql), qPrintable(query.lastError().text()));
    for (const QVariant &value : values)
        query.addBindValue(value);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), count);
}

void tst_IBaseCursors::recordOfEveryType()
{
    QSqlQuery query(mConnection->db());
    QVERIFY(query.exec("SELECT T.*, ID + 1 AS NEXT_ID, 'x' AS LIT, CAST(NULL AS VARCHAR(3)) FROM T WHERE ID = 1"));
    const QSqlRecord record = query.record();

    struct Expected
    {
        const char *name;
        const char *table;
        int metaType;
        int sqlType; // with the nullable bit
        int length;  // bytes
        int precision;
        bool required;
    };
    // Texts hold 4 bytes per character in a UTF-8 attachment; a text blob's precision is its
    // character set (UTF8, 4), as the client library describes blobs.
    const QList<Expected> expected = {
        {"ID", "T", QMetaType::Int, 496, 4, 0, true},
        {"B", "T", QMetaType::QByteArray, 521, 8, 4, false},
        {"BB", "T", QMetaType::QByteArray, 521, 8, 0, false},
        {"C", "T", QMetaType::QString, 453, 12, 0, false},
        {"V", "T", QMetaType::QString, 449, 28, 0, false},
        {"N", "T", QMetaType::Double, 497, 4, 2, false},
        {"N18", "T", QMetaType::Double, 581, 8, 3, false},
        {"D", "T", QMetaType::Double, 481, 8, 0, false},
        {"F", "T", QMetaType::Double, 483, 4, 0, false},
        {"S", "T", QMetaType::Int, 501, 2, 0, false},
        {"BI", "T", QMetaType::LongLong, 581, 8, 0, false},
        {"DT", "T", QMetaType::QDate, 571, 4, 0, false},
        {"TM", "T", QMetaType::QTime, 561, 4, 0, false},
        {"TS", "T", QMetaType::QDateTime, 511, 8, 0, false},
        {"BO", "T", QMetaType::Bool, 32765, 1, 0, false},
        {"OC", "T", QMetaType::QString, 453, 4, 0, false},
        {"AR", "T", QMetaType::QVariantList, 541, 8, 0, false},
        {"NEXT_ID", "", QMetaType::LongLong, 580, 8, 0, true},
        {"LIT", "", QMetaType::QString, 452, 4, 0, true},
        {"CAST", "", QMetaType::QString, 449, 12, 0, false},
    };
    QCOMPARE(record.count(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const Expected &e = expected.at(i);
        const QSqlField field = record.field(i);
        const QByteArray where = QByteArray("column ") + e.name;
        QVERIFY2(field.name() == QLatin1String(e.name), where.constData());
        QVERIFY2(field.tableName() == QLatin1String(e.table), where.constData());
        QVERIFY2(field.metaType().id() == e.metaType, where.constData());
        QVERIFY2(field.typeID() == e.sqlType, where.constData());
        QVERIFY2(field.length() == e.length, where.constData());
        QVERIFY2(field.precision() == e.precision, where.constData());
        QVERIFY2((field.requiredStatus() == QSqlField::Required) == e.required, where.constData());
    }
}

void tst_IBaseCursors::selectForUpdateRunsAgain()
{
    // A select for update opens a cursor without being a select for Qt: executing it again in
    // the same transaction must not find the earlier cursor still open.
    QSqlDatabase db = mConnection->db();
    QVERIFY(db.transaction());
    QSqlQuery query(db);
    QVERIFY(query.prepare("SELECT ID FROM T WHERE ID = 1 FOR UPDATE"));
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(!query.isSelect());
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(db.commit());
    // Outside a driver transaction each execution has a transaction of its own.
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
}

void tst_IBaseCursors::statementHandleType_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("type");

    QTest::newRow("select") << "SELECT ID FROM T" << int(isc_info_sql_stmt_select);
    QTest::newRow("insert") << "INSERT INTO T (ID) VALUES (?)" << int(isc_info_sql_stmt_insert);
    QTest::newRow("update") << "UPDATE T SET V = ?" << int(isc_info_sql_stmt_update);
    QTest::newRow("delete") << "DELETE FROM T" << int(isc_info_sql_stmt_delete);
    QTest::newRow("procedure") << "EXECUTE PROCEDURE P_LOG(1)" << int(isc_info_sql_stmt_exec_procedure);
    QTest::newRow("returning") << "INSERT INTO T (ID) VALUES (9) RETURNING ID" << int(isc_info_sql_stmt_exec_procedure);
    QTest::newRow("ddl") << "CREATE TABLE NEVER_MADE (ID INTEGER)" << int(isc_info_sql_stmt_ddl);
    QTest::newRow("select for update") << "SELECT ID FROM T FOR UPDATE" << int(isc_info_sql_stmt_select_for_upd);
}

void tst_IBaseCursors::statementHandleType()
{
    QFETCH(QString, sql);
    QFETCH(int, type);

    // The handle is the prepared statement of the client's object interface, from which the
    // cloud service reads what a statement is before it runs it.
    QSqlQuery query(mConnection->db());
    QVERIFY2(query.prepare(sql), qPrintable(query.lastError().text()));
    auto *statement = static_cast<Firebird::IStatement *>(query.result()->handle().value<void *>());
    QVERIFY(statement);
    Firebird::CheckStatusWrapper status(Firebird::fb_get_master_interface()->getStatus());
    const unsigned read = statement->getType(&status);
    const bool failed = (status.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
    status.dispose();
    QVERIFY(!failed);
    QCOMPARE(int(read), type);
}

QTEST_GUILESS_MAIN(tst_IBaseCursors)
#include "tst_ibase_cursors.moc"
