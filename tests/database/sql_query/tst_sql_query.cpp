/*
 * Runs TSqlQuery against a real database and checks the statements it builds, the values it binds
 * and reads, and the messages and codes it leaves in a TTaskResult. The queries under test share
 * mConnection, while most fixtures and the checks of stored rows go through mDatabase, so the
 * class is not used to confirm its own writes. The tables are made once and emptied before each
 * test, which lets tests use fixed keys and exact row counts. The sequence behind the keys is not
 * reset, so key tests compare relative values. The last test goes through key, insert and commit
 * again on a server database of its own.
 */
#include "../sql_test_connection.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"

#include <QtTest/QTest>

#include <functional>

using BindStep = std::function<void(TSqlQuery &)>;
// QTest keeps test data by metatype, so a callable needs this declaration before it can be a data
// column and be fetched with QFETCH.
Q_DECLARE_METATYPE(BindStep)

class TstSqlQuery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void bindsNullOnlyWhenAsked_data();
    void bindsNullOnlyWhenAsked();
    void readsTypedValues();
    void directReadsMatchTheValue_data();
    void directReadsMatchTheValue();
    void insertText_data();
    void insertText();
    void updateAndDeleteText();
    void buildersFailWithoutTableOrKeys();
    void builtStatementsWriteRows();
    void nextTableKey_data();
    void nextTableKey();
    void intListsReplaceAndRead();
    void failuresCarryTextAndStatement();
    void namesMustBeIdentifiers_data();
    void namesMustBeIdentifiers();
    void lockConflictHasCodeOne();
    void unknownColumnFailsTheQuery();
    void serverConnection();

private:
    QVariant selectValue(const QString &sql);

    TTestDatabase *mDatabase = nullptr;
    QSqlDatabase mConnection;
};

// Creates the tables and procedures through mDatabase and then opens the connection the tests
// share. A failing statement ends the function at once with the server's error text.
void TstSqlQuery::initTestCase()
{
    mDatabase = new TTestDatabase(TTestDatabase::Embedded, QStringLiteral("query"));
    QVERIFY2(mDatabase->isValid(), qPrintable(mDatabase->errorText()));
    // The shapes carry the cases. T has one key and two data columns, G_COURSE a column with a
    // default, KEYS_ONLY no column outside its key, NO_KEY no primary key, and BINDS a nullable
    // column for each kind of value bound. The procedures serve nextTableKey, which selects from
    // ID_ plus the table name: ID_T draws from the sequence, ID_ZERO returns 0, and ID_EMPTY sets
    // ID to 1 and suspends only if it is 0, so it returns no row.
    const QStringList statements{
        QStringLiteral("CREATE TABLE T (A INTEGER NOT NULL PRIMARY KEY, B VARCHAR(20), C INTEGER)"),
        QStringLiteral("CREATE TABLE G_COURSE (COURSE_NUM INTEGER NOT NULL PRIMARY KEY, COURSE_NAME VARCHAR(40), "
                       "CREATED TIMESTAMP DEFAULT '2001-02-03 04:05:06', PRICE INTEGER)"),
        QStringLiteral("CREATE TABLE KEYS_ONLY (A INTEGER NOT NULL, D INTEGER NOT NULL, PRIMARY KEY (A, D))"),
        QStringLiteral("CREATE TABLE NO_KEY (K INTEGER, V INTEGER)"),
        QStringLiteral("CREATE TABLE BINDS (ROW_ID INTEGER NOT NULL PRIMARY KEY, VAL VARCHAR(40), NUM_VAL INTEGER, "
                       "FLT_VAL FLOAT, DATE_VAL DATE, STAMP_VAL TIMESTAMP)"),
        QStringLiteral("CREATE SEQUENCE SEQ_T"),
        QStringLiteral("CREATE PROCEDURE ID_T RETURNS (ID INTEGER) AS BEGIN ID = NEXT VALUE FOR SEQ_T; SUSPEND; END"),
        QStringLiteral("CREATE PROCEDURE ID_ZERO RETURNS (ID INTEGER) AS BEGIN ID = 0; SUSPEND; END"),
        QStringLiteral("CREATE PROCEDURE ID_EMPTY RETURNS (ID INTEGER) AS BEGIN ID = 1; IF (ID = 0) THEN SUSPEND; END"),
    };
    for (const QString &sql : statements) {
        QString error;
        QVERIFY2(mDatabase->execute(sql, &error), qPrintable(error));
    }
    QString error;
    mConnection = openTestConnection(*mDatabase, QStringLiteral("query-main"), &error);
    QVERIFY2(mConnection.isOpen(), qPrintable(error));
}

void TstSqlQuery::cleanupTestCase()
{
    // The order matters: drop the handle, close the connection by name, clear TSqlSchema, and
    // delete the database last. Qt warns when a connection is removed while a QSqlDatabase copy of
    // it is still held.
    mConnection = QSqlDatabase();
    closeTestConnection(QStringLiteral("query-main"));
    TSqlSchema::clearAll();
    delete mDatabase;
}

// QtTest calls this before each data row too, not just before each test function. That is why
// bindsNullOnlyWhenAsked can insert ROW_ID 1 in every row without a duplicate key. Deleting rows
// leaves SEQ_T where it was.
void TstSqlQuery::init()
{
    for (const char *table : {"T", "G_COURSE", "KEYS_ONLY", "NO_KEY", "BINDS"})
        QVERIFY(mDatabase->execute(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
}

// Reads one value through mDatabase, outside the class under test. An error is logged as a warning
// and doesn't stop the test by itself; the caller judges the returned value.
QVariant TstSqlQuery::selectValue(const QString &sql)
{
    QString error;
    const QVariant value = mDatabase->selectValue(sql, &error);
    if (!error.isEmpty())
        qWarning() << error;
    return value;
}

// Each row supplies a callable that runs between prepare and exec of an INSERT, and the value the
// column must then hold. An invalid QVariant in "stored" stands for NULL.
void TstSqlQuery::bindsNullOnlyWhenAsked_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<BindStep>("bind");
    // Checked against the stored row: NULL, or the value as text.
    QTest::addColumn<QVariant>("stored");

    const QVariant null;
    // The last argument is the value that counts as empty, and it matters in the mode
    // nmEmptyIsNull. With 0 as that value, 0 is stored as NULL and 5 as 5, while nmNeverNull
    // stores 0 as a number.
    QTest::newRow("int 0, empty is null, null value 0") << "NUM_VAL"
        << BindStep([](TSqlQuery &q) { q.bindInt("NUM_VAL", 0, TSqlQuery::nmEmptyIsNull, 0); }) << null;
    QTest::newRow("int 5, empty is null, null value 0") << "NUM_VAL"
        << BindStep([](TSqlQuery &q) { q.bindInt("NUM_VAL", 5, TSqlQuery::nmEmptyIsNull, 0); }) << QVariant("5");
    QTest::newRow("int 0, never null") << "NUM_VAL"
        << BindStep([](TSqlQuery &q) { q.bindInt("NUM_VAL", 0, TSqlQuery::nmNeverNull, 0); }) << QVariant("0");
    // Two things at once: the placeholder may be given with its colon, and the value that counts
    // as empty need not be 0.
    QTest::newRow("int -1 as the null value") << "NUM_VAL"
        << BindStep([](TSqlQuery &q) { q.bindInt(":NUM_VAL", -1, TSqlQuery::nmEmptyIsNull, -1); }) << null;
    QTest::newRow("bool true") << "NUM_VAL"
        << BindStep([](TSqlQuery &q) { q.bindBool("NUM_VAL", true); }) << QVariant("1");
    QTest::newRow("bool false, never null") << "NUM_VAL"
        << BindStep([](TSqlQuery &q) { q.bindBool("NUM_VAL", false); }) << QVariant("0");
    QTest::newRow("bool false, empty is null") << "NUM_VAL"
        << BindStep([](TSqlQuery &q) { q.bindBool("NUM_VAL", false, TSqlQuery::nmEmptyIsNull, false); }) << null;
    // NaN compares unequal to every number, so 2.5 is kept. The expected text has seven decimals
    // because that is how the server casts a FLOAT to text.
    QTest::newRow("float NaN is never the null value") << "FLT_VAL"
        << BindStep([](TSqlQuery &q) { q.bindFloat("FLT_VAL", 2.5f, TSqlQuery::nmEmptyIsNull, qQNaN()); })
        << QVariant("2.5000000");
    QTest::newRow("float equal to the null value") << "FLT_VAL"
        << BindStep([](TSqlQuery &q) { q.bindFloat("FLT_VAL", 2.5f, TSqlQuery::nmEmptyIsNull, 2.5f); }) << null;
    // A null QString bound as it is would be written as NULL, so nmNeverNull has to turn it into
    // an empty text. The row expects a stored, non-NULL text of length 0.
    QTest::newRow("null text, never null") << "VAL"
        << BindStep([](TSqlQuery &q) { q.bindString("VAL", QString(), TSqlQuery::nmNeverNull); }) << QVariant("");
    QTest::newRow("empty text, empty is null") << "VAL"
        << BindStep([](TSqlQuery &q) { q.bindString("VAL", QLatin1String(""), TSqlQuery::nmEmptyIsNull); }) << null;
    // Text is not trimmed before the test for empty: one blank has length 1 and is stored in both
    // modes.
    QTest::newRow("blank, empty is null") << "VAL"
        << BindStep([](TSqlQuery &q) { q.bindString("VAL", QStringLiteral(" "), TSqlQuery::nmEmptyIsNull); })
        << QVariant(" ");
    QTest::newRow("blank, never null") << "VAL"
        << BindStep([](TSqlQuery &q) { q.bindString("VAL", QStringLiteral(" "), TSqlQuery::nmNeverNull); })
        << QVariant(" ");
    // A mode value other than the two used above leaves the text alone, so a null QString ends up
    // as NULL and not as the empty text nmNeverNull gives.
    QTest::newRow("null text, other mode value") << "VAL"
        << BindStep([](TSqlQuery &q) { q.bindString("VAL", QString(), TSqlQuery::NullMode(7)); }) << null;
    // QUuid::toString adds braces by default. The stored form is the 36 characters without them,
    // and other code comparing the column must use the same form.
    QTest::newRow("uuid without braces") << "VAL"
        << BindStep([](TSqlQuery &q) {
               q.bindUuid("VAL", QUuid(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}")));
           })
        << QVariant("0f8fad5b-d9cb-469f-a165-70867728950e");
    QTest::newRow("null uuid, empty is null") << "VAL"
        << BindStep([](TSqlQuery &q) { q.bindUuid("VAL", QUuid(), TSqlQuery::nmEmptyIsNull); }) << null;
    // 30 February doesn't exist, so the QDate is invalid and NULL is stored although the flag
    // doesn't ask for it. The next row is the reverse: 29 February 2024 is valid, 2024 being a
    // leap year, but the flag wins and NULL is stored.
    QTest::newRow("invalid date, null flag false") << "DATE_VAL"
        << BindStep([](TSqlQuery &q) { q.bindDate("DATE_VAL", QDate(2024, 2, 30), false); }) << null;
    QTest::newRow("valid date, null flag set") << "DATE_VAL"
        << BindStep([](TSqlQuery &q) { q.bindDate("DATE_VAL", QDate(2024, 2, 29), true); }) << null;
    QTest::newRow("valid date") << "DATE_VAL"
        << BindStep([](TSqlQuery &q) { q.bindDate("DATE_VAL", QDate(2024, 2, 29)); }) << QVariant("2024-02-29");
    QTest::newRow("null date-time") << "STAMP_VAL"
        << BindStep([](TSqlQuery &q) { q.bindDateTime("STAMP_VAL", QDateTime()); }) << null;
    // Binding a name the statement lacks is no error, and the values bound before it stay. A
    // caller can thus bind a full set of fields to a statement built with some columns left out. A
    // misspelt name goes unnoticed here, unlike an unknown column on reading.
    QTest::newRow("placeholder not in the statement is ignored") << "VAL"
        << BindStep([](TSqlQuery &q) {
               q.bindString("VAL", QStringLiteral("kept"));
               q.bindString("NOT_THERE", QStringLiteral("x"));
           })
        << QVariant("kept");
}

void TstSqlQuery::bindsNullOnlyWhenAsked()
{
    QFETCH(QString, column);
    QFETCH(BindStep, bind);
    QFETCH(QVariant, stored);

    TTaskResult result;
    TSqlQuery query(mConnection);
    // The column name fills both places, so NUM_VAL gives "INSERT INTO BINDS (ROW_ID, NUM_VAL)
    // VALUES (1, :NUM_VAL)". The columns not named stay NULL.
    QVERIFY(query.prepare(result, QStringLiteral("INSERT INTO BINDS (ROW_ID, %1) VALUES (1, :%1)").arg(column)));
    bind(query);
    QVERIFY2(query.exec(result), qPrintable(result.fullMessage()));

    // NULL and an empty text both become an empty QString on the client. The server is therefore
    // asked for NULL separately; otherwise "null text, never null" would pass with a NULL in the
    // column.
    const QString nullCheck = QStringLiteral("SELECT CASE WHEN %1 IS NULL THEN 1 ELSE 0 END FROM BINDS").arg(column);
    QCOMPARE(selectValue(nullCheck).toInt(), stored.isValid() ? 0 : 1);
    if (stored.isValid()) {
        // The cast on the server gives numbers, dates and texts one form to compare, and doesn't
        // involve the typed readers of TSqlQuery.
        const QString text = QStringLiteral("SELECT CAST(%1 AS VARCHAR(40)) FROM BINDS").arg(column);
        QCOMPARE(selectValue(text).toString(), stored.toString());
    }
}

// Row 7 has a value in every column and row 8 has NULL in all but its key, so the same readers are
// checked on both. Readers by name and by zero-based position must agree.
void TstSqlQuery::readsTypedValues()
{
    QVERIFY(mDatabase->execute(QStringLiteral("INSERT INTO BINDS (ROW_ID, VAL, NUM_VAL, FLT_VAL, DATE_VAL, STAMP_VAL) "
                                              "VALUES (7, 'Cadenza', 3, 0.25, '2020-05-06', '2020-05-06 07:08:09')")));
    QVERIFY(mDatabase->execute(QStringLiteral("INSERT INTO BINDS (ROW_ID) VALUES (8)")));

    TTaskResult result;
    TSqlQuery query(mConnection);
    // A new query is forward only without being asked, so rows can be read once in order and not
    // stepped back to.
    QVERIFY(query.isForwardOnly());
    QVERIFY(query.exec(result, QStringLiteral("SELECT ROW_ID, VAL, NUM_VAL, FLT_VAL, DATE_VAL, STAMP_VAL "
                                              "FROM BINDS ORDER BY ROW_ID")));
    QVERIFY(query.next());
    // Column names are found without regard to case: the server reports ROW_ID and the reader is
    // asked for row_id.
    QCOMPARE(query.valueInt(QStringLiteral("row_id")), 7);
    QCOMPARE(query.valueString(QStringLiteral("VAL")), QStringLiteral("Cadenza"));
    QCOMPARE(query.valueByteArray(QStringLiteral("VAL")), QByteArray("Cadenza"));
    QCOMPARE(query.valueOptionalInt(QStringLiteral("NUM_VAL")), std::optional<int>(3));
    QCOMPARE(query.valueBool(QStringLiteral("NUM_VAL")), true);
    QCOMPARE(query.valueIntAt(2), 3);
    QCOMPARE(query.valueBoolAt(2), true);
    // 0.25 has an exact binary form, so the float can be compared without a tolerance.
    QCOMPARE(query.valueFloatAt(3), 0.25f);
    QCOMPARE(query.valueStringAt(1), QStringLiteral("Cadenza"));
    QCOMPARE(query.valueDateAt(4), QDate(2020, 5, 6));
    QCOMPARE(query.valueDateTimeAt(5), QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9)));

    // The stored wall time is taken as UTC, not converted from local time.
    const QDateTime utc = query.valueDateTimeUtc(QStringLiteral("STAMP_VAL"));
    // valueDateTimeAt gives 07:08:09 as local time, while the UTC readers put the label UTC on the
    // same clock time. Outside the UTC zone the two are different instants, so a column must be
    // read with the kind it was written with.
    QCOMPARE(utc.timeSpec(), Qt::UTC);
    QCOMPARE(utc.time(), QTime(7, 8, 9));
    QCOMPARE(query.valueDateTimeUtcAt(5), utc);

    QVERIFY(query.next());
    // Of these readers, valueOptionalInt is the one that tells NULL from a stored 0. valueBool
    // gives false for both.
    QCOMPARE(query.valueOptionalInt(QStringLiteral("NUM_VAL")), std::nullopt);
    QCOMPARE(query.valueBool(QStringLiteral("NUM_VAL")), false);
    QCOMPARE(query.valueString(QStringLiteral("VAL")), QString());
    QVERIFY(!query.next());
    // next() returns false at the end of the rows and after a failure alike, so hasError() is
    // needed to know that the result was read to its end.
    QVERIFY(!query.hasError());
}

// Integers and ASCII texts are read straight from the fetched row, the rest through the
// row's value: either way each read gives what the value converts to.
void TstSqlQuery::directReadsMatchTheValue_data()
{
    QTest::addColumn<QString>("expression");
    // The bytes of a text, where the case pins them.
    QTest::addColumn<QByteArray>("bytes");

    // A null array means that no bytes are pinned for the row. The "empty varchar" row passes
    // QByteArray(""), which is empty but not null, so its bytes are still compared.
    const QByteArray unpinned;
    QTest::newRow("varchar") << "CAST('Cadenza' AS VARCHAR(20))" << QByteArray("Cadenza");
    QTest::newRow("varchar of digits") << "CAST(' 12' AS VARCHAR(20))" << QByteArray(" 12");
    // One character, é, takes the two bytes C3 A9 in UTF-8. Such text can't take the path for
    // ASCII, yet its bytes must come out as UTF-8 like the others.
    QTest::newRow("varchar not ASCII") << "CAST('Caf\u00e9' AS VARCHAR(20))" << QByteArray("Caf\xc3\xa9");
    QTest::newRow("empty varchar") << "CAST('' AS VARCHAR(20))" << QByteArray("");
    QTest::newRow("null varchar") << "CAST(NULL AS VARCHAR(20))" << unpinned;
    // The server fills a CHAR(5) up with blanks. With no bytes pinned, the row demands just that
    // the reader and the converted value treat the filling alike.
    QTest::newRow("char, padded") << "CAST('ab' AS CHAR(5))" << unpinned;
    QTest::newRow("null char") << "CAST(NULL AS CHAR(5))" << unpinned;
    // The byte FF can't occur in UTF-8, so this value shows whether the reader and the conversion
    // agree on bytes that are not text.
    QTest::newRow("octets, not UTF-8") << "CAST(x'FF41' AS VARCHAR(4) CHARACTER SET OCTETS)" << unpinned;
    QTest::newRow("integer") << "CAST(-42 AS INTEGER)" << unpinned;
    QTest::newRow("null integer") << "CAST(NULL AS INTEGER)" << unpinned;
    QTest::newRow("smallint") << "CAST(-7 AS SMALLINT)" << unpinned;
    // The server keeps NUMERIC(9,2) as a scaled integer, 3.75 as 375. Reading that integer
    // straight from the row would give 375, so the scale must be noticed and the result must be
    // the converted value's.
    QTest::newRow("scaled integer") << "CAST(3.75 AS NUMERIC(9,2))" << unpinned;
    QTest::newRow("null scaled integer") << "CAST(NULL AS NUMERIC(9,2))" << unpinned;
    // 5000000001 is above 2147483647, the largest int, so the reader must narrow it in the same
    // way as QVariant::toInt.
    QTest::newRow("bigint past int") << "CAST(5000000001 AS BIGINT)" << unpinned;
    QTest::newRow("double") << "CAST(2.75 AS DOUBLE PRECISION)" << unpinned;
    QTest::newRow("boolean") << "TRUE" << unpinned;
    QTest::newRow("date") << "DATE '2020-05-06'" << unpinned;
    QTest::newRow("text blob") << "CAST('Coda' AS BLOB SUB_TYPE TEXT)" << unpinned;
    QTest::newRow("null blob") << "CAST(NULL AS BLOB SUB_TYPE TEXT)" << unpinned;
}

void TstSqlQuery::directReadsMatchTheValue()
{
    QFETCH(QString, expression);
    QFETCH(QByteArray, bytes);

    TTaskResult result;
    // A single query reads both rows, and the expression stands in both halves of the UNION ALL.
    // With CAST(-42 AS INTEGER) each row holds -42 as its one column, at position 0.
    TSqlQuery query(mConnection);
    // Two rows: the second is read over what the first left in the row.
    QVERIFY2(query.exec(result, QStringLiteral("SELECT %1 FROM RDB$DATABASE UNION ALL SELECT %1 FROM RDB$DATABASE")
                                    .arg(expression)),
             qPrintable(result.fullMessage()));
    for (int row = 0; row < 2; ++row) {
        QVERIFY(query.next());
        // Asked before the value is converted, as readers ask a column with a blob twin.
        const bool null = query.isNull(0);
        const int number = query.valueIntAt(0);
        const bool flag = query.valueBoolAt(0);
        const QByteArray read = query.valueByteArrayAt(0);
        const QVariant value = query.value(0);
        QCOMPARE(null, value.isNull());
        QCOMPARE(number, value.toInt());
        // A flag means that the integer value is not 0, which differs from QVariant::toBool for
        // text: "Cadenza" converts to the integer 0 and so reads as false, where toBool would give
        // true.
        QCOMPARE(flag, value.toInt() != 0);
        QCOMPARE(read, value.toByteArray());
        // A null QByteArray equals an empty one, so the comparison above can't separate NULL from
        // ''. This line does.
        QCOMPARE(read.isNull(), value.toByteArray().isNull());
        if (!bytes.isNull())
            QCOMPARE(read, bytes);
    }
    QVERIFY(!query.next());
    QVERIFY(!query.hasError());
}

// The statements are compared character by character, line break included. "skip" names columns to
// leave out and "only" the columns to keep; an empty list sets no limit. The type travels as an
// int and is cast back in insertText, so the enum needs no metatype.
void TstSqlQuery::insertText_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("skip");
    QTest::addColumn<QStringList>("only");
    QTest::addColumn<QString>("sql");

    QTest::newRow("all columns") << "T" << int(TSqlQuery::uoiInsert) << QStringList() << QStringList()
                                 << "INSERT INTO T (A, B, C)\nVALUES (:A, :B, :C)";
    // The table is found although it is written in lower case, and the statement keeps the
    // caller's spelling. There is no MATCHING clause, so the server looks for an existing row by
    // primary key.
    QTest::newRow("update or insert, table as written") << "t" << int(TSqlQuery::uoiUpdateOrInsert) << QStringList()
                                                        << QStringList()
                                                        << "UPDATE OR INSERT INTO t (A, B, C)\nVALUES (:A, :B, :C)";
    QTest::newRow("only A and C") << "T" << int(TSqlQuery::uoiInsert) << QStringList() << QStringList{"A", "C"}
                                  << "INSERT INTO T (A, C)\nVALUES (:A, :C)";
    QTest::newRow("skip CREATED") << "G_COURSE" << int(TSqlQuery::uoiInsert) << QStringList{"CREATED"} << QStringList()
                                  << "INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, PRICE)\n"
                                     "VALUES (:COURSE_NUM, :COURSE_NAME, :PRICE)";
    // Unlike the table name, a name in "skip" must match in case: "b" doesn't match B, and the
    // column stays in the statement.
    QTest::newRow("skip compares case-sensitively") << "T" << int(TSqlQuery::uoiInsert) << QStringList{"b"}
                                                    << QStringList() << "INSERT INTO T (A, B, C)\nVALUES (:A, :B, :C)";
}

void TstSqlQuery::insertText()
{
    QFETCH(QString, table);
    QFETCH(int, type);
    QFETCH(QStringList, skip);
    QFETCH(QStringList, only);
    QFETCH(QString, sql);

    TTaskResult result;
    TSqlQuery query(mConnection);
    QVERIFY2(query.prepareInsert(result, table, TSqlQuery::UpdateOrInsertType(type), skip, only),
             qPrintable(result.fullMessage()));
    QCOMPARE(query.lastQuery(), sql);
}

void TstSqlQuery::updateAndDeleteText()
{
    TTaskResult result;
    TSqlQuery query(mConnection);
    bool prepared = false;
    // prepareUpdate has two answers: the return value tells of errors, and the flag tells whether
    // there is a statement to run. A caller has to look at both before exec.
    QVERIFY(query.prepareUpdate(result, QStringLiteral("T"), prepared));
    QVERIFY(prepared);
    QCOMPARE(query.lastQuery(), QStringLiteral("update T set B = :B,  C = :C\nWHERE  A = :A"));

    QVERIFY(query.prepareUpdateFields(result, QStringLiteral("G_COURSE"), {QStringLiteral("CREATED")}));
    QCOMPARE(query.lastQuery(),
             QStringLiteral("update G_COURSE set COURSE_NAME = :COURSE_NAME,  PRICE = :PRICE\nWHERE  COURSE_NUM = :COURSE_NUM"));

    // A key column named among the wanted fields goes into the WHERE clause and not into SET. Here
    // PRICE is the one column set, and COURSE_NUM picks the row.
    QVERIFY(query.prepareUpdateFields(result, QStringLiteral("G_COURSE"), {}, {QStringLiteral("PRICE"), QStringLiteral("COURSE_NUM")}));
    QCOMPARE(query.lastQuery(), QStringLiteral("update G_COURSE set PRICE = :PRICE\nWHERE  COURSE_NUM = :COURSE_NUM"));

    QVERIFY(query.prepareDelete(result, QStringLiteral("T")));
    QCOMPARE(query.lastQuery(), QStringLiteral("DELETE FROM T\nWHERE A = :A"));
    // Every column of a composite key enters the condition. With A alone, the statement would
    // delete all rows sharing that A.
    QVERIFY(query.prepareDelete(result, QStringLiteral("KEYS_ONLY")));
    QCOMPARE(query.lastQuery(), QStringLiteral("DELETE FROM KEYS_ONLY\nWHERE A = :A AND D = :D"));
    QVERIFY(result.isOk());
}

void TstSqlQuery::buildersFailWithoutTableOrKeys()
{
    TSqlQuery query(mConnection);
    bool prepared = true;

    TTaskResult keysOnly;
    // KEYS_ONLY has no column to set, so there is no UPDATE to build. prepareUpdate reports this
    // as success with the flag false, whereas prepareUpdateFields below treats the same table as
    // an error and fills the result.
    QVERIFY(query.prepareUpdate(keysOnly, QStringLiteral("KEYS_ONLY"), prepared));
    QVERIFY(!prepared);
    QVERIFY(!query.prepareUpdateFields(keysOnly, QStringLiteral("KEYS_ONLY")));
    QCOMPARE(keysOnly.message(), QStringLiteral("prepareUpdate KEYS_ONLY: No primary key fields, or no data fields to update"));
    QCOMPARE(keysOnly.errorType(), TErrorTypeNS::etDatabaseError);

    TTaskResult everythingSkipped;
    // T has a key and data columns, but skipping both B and C leaves nothing to set, which fails
    // in the same way as a table of keys.
    QVERIFY(!query.prepareUpdateFields(everythingSkipped, QStringLiteral("T"), {QStringLiteral("B"), QStringLiteral("C")}));

    TTaskResult missing;
    // Set back to true so that the false checked below must come from the call and not from the
    // earlier one.
    prepared = true;
    QVERIFY(query.prepareUpdate(missing, QStringLiteral("MISSING"), prepared));
    QVERIFY(!prepared);
    // For prepareUpdate a table the database lacks is no error, and the result stays clean. The
    // insert and delete builders do fail for it, and the second message replaces the first in the
    // same result.
    QVERIFY(missing.isOk());
    QVERIFY(!query.prepareInsert(missing, QStringLiteral("MISSING")));
    QCOMPARE(missing.message(), QStringLiteral("prepareInsert MISSING: Not in database, or does not have primary key."));
    QVERIFY(!query.prepareDelete(missing, QStringLiteral("MISSING")));
    QCOMPARE(missing.message(), QStringLiteral("prepareDelete MISSING: No primary key fields in schema"));

    TTaskResult noKey;
    QVERIFY(!query.prepareDelete(noKey, QStringLiteral("NO_KEY")));
    QCOMPARE(noKey.message(), QStringLiteral("prepareDelete NO_KEY: No primary key fields in schema"));

    TTaskResult noSchema;
    // This query is given no connection, so no schema is found for the table. The message goes on
    // with a connection name, so only its beginning is compared.
    TSqlQuery unkept;
    QVERIFY(!unkept.prepareInsert(noSchema, QStringLiteral("T")));
    QVERIFY(noSchema.message().startsWith(QStringLiteral("prepareInsert T: No schema for connectionName '")));
}

// One query object is prepared anew for insert, update, update-or-insert and delete on the same
// row, 12, so the test also shows that nothing bound earlier disturbs a later statement.
void TstSqlQuery::builtStatementsWriteRows()
{
    TTaskResult result;
    TSqlQuery query(mConnection);
    // CREATED has to be left out for its default to apply: a column named in an INSERT takes the
    // value given, and an explicit NULL would be stored instead of the default.
    QVERIFY(query.prepareInsert(result, QStringLiteral("G_COURSE"), TSqlQuery::uoiInsert, {QStringLiteral("CREATED")}));
    query.bindInt(QStringLiteral("COURSE_NUM"), 12);
    query.bindString(QStringLiteral("COURSE_NAME"), QStringLiteral("Harmony"));
    query.bindInt(QStringLiteral("PRICE"), 30);
    QVERIFY2(query.exec(result), qPrintable(result.fullMessage()));
    // The skipped column took its default.
    QCOMPARE(selectValue(QStringLiteral("SELECT CAST(CREATED AS VARCHAR(30)) FROM G_COURSE")).toString(),
             QStringLiteral("2001-02-03 04:05:06.0000"));

    QVERIFY(query.prepareUpdateFields(result, QStringLiteral("G_COURSE"), {QStringLiteral("CREATED")}));
    query.bindInt(QStringLiteral("COURSE_NUM"), 12);
    query.bindString(QStringLiteral("COURSE_NAME"), QStringLiteral("Counterpoint"));
    query.bindInt(QStringLiteral("PRICE"), 45);
    QVERIFY2(query.exec(result), qPrintable(result.fullMessage()));
    QCOMPARE(selectValue(QStringLiteral("SELECT COURSE_NAME FROM G_COURSE WHERE COURSE_NUM = 12")).toString(),
             QStringLiteral("Counterpoint"));

    // Course 12 exists already, so this changes it. The count stays 1 and the name becomes Fugue;
    // a plain insert would fail on the duplicate key.
    QVERIFY(query.prepareInsert(result, QStringLiteral("G_COURSE"), TSqlQuery::uoiUpdateOrInsert, {QStringLiteral("CREATED")}));
    query.bindInt(QStringLiteral("COURSE_NUM"), 12);
    query.bindString(QStringLiteral("COURSE_NAME"), QStringLiteral("Fugue"));
    query.bindInt(QStringLiteral("PRICE"), 50);
    QVERIFY2(query.exec(result), qPrintable(result.fullMessage()));
    QCOMPARE(selectValue(QStringLiteral("SELECT COUNT(*) FROM G_COURSE")).toInt(), 1);
    QCOMPARE(selectValue(QStringLiteral("SELECT COURSE_NAME FROM G_COURSE")).toString(), QStringLiteral("Fugue"));

    QVERIFY(query.prepareDelete(result, QStringLiteral("G_COURSE")));
    query.bindInt(QStringLiteral("COURSE_NUM"), 12);
    QVERIFY2(query.exec(result), qPrintable(result.fullMessage()));
    QCOMPARE(selectValue(QStringLiteral("SELECT COUNT(*) FROM G_COURSE")).toInt(), 0);

    QVERIFY(mDatabase->execute(QStringLiteral("INSERT INTO T (A, B) VALUES (1, 'x')")));
    QVERIFY(mDatabase->execute(QStringLiteral("INSERT INTO T (A, B) VALUES (2, 'y')")));
    // The column need not be a key. B = 'x' matches row 1, so row 2 is the one left.
    QVERIFY(query.deleteWhere(result, QStringLiteral("T"), QStringLiteral("B"), QStringLiteral("x")));
    QCOMPARE(selectValue(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);
    QCOMPARE(selectValue(QStringLiteral("SELECT A FROM T")).toInt(), 2);
}

// Three ways of getting no key: the procedure gives no row, it gives a value below the first valid
// key, or the statement itself fails. The last message goes on with the server's text, so
// nextTableKey compares beginnings.
void TstSqlQuery::nextTableKey_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("message");

    QTest::newRow("procedure returns nothing") << "EMPTY" << "nextTableKey: Next failed.";
    QTest::newRow("procedure returns 0") << "ZERO" << "nextTableKey: Invalid value 0 returned.";
    QTest::newRow("no procedure") << "MISSING" << "Executing query: ";
}

void TstSqlQuery::nextTableKey()
{
    QFETCH(QString, table);
    QFETCH(QString, message);

    TSqlQuery query(mConnection);
    TTaskResult result;
    // The first key isn't fixed, because SEQ_T goes on from one data row to the next. Starting at
    // 1, the three rows draw 1 and 2, then 3 and 4, then 5 and 6. The test therefore asks for a
    // key of at least 1 and for its successor.
    const int first = query.nextTableKey(result, QStringLiteral("T"));
    QVERIFY2(first >= 1, qPrintable(result.fullMessage()));
    QCOMPARE(query.nextTableKey(result, QStringLiteral("T")), first + 1);

    // -1 stands for failure and can't be mistaken for a key, as keys start at 1. The detail holds
    // the statement that was run, such as SELECT * FROM ID_ZERO.
    QCOMPARE(query.nextTableKey(result, table), -1);
    QVERIFY(result.message().startsWith(message));
    QCOMPARE(result.detail(), QStringLiteral("SELECT * FROM ID_") + table);
}

// The rows with K = 2 act as a control: replacing the list of K = 1 must leave them alone.
void TstSqlQuery::intListsReplaceAndRead()
{
    QVERIFY(mDatabase->execute(QStringLiteral("INSERT INTO NO_KEY (K, V) VALUES (1, 10)")));
    QVERIFY(mDatabase->execute(QStringLiteral("INSERT INTO NO_KEY (K, V) VALUES (2, 20)")));

    TTaskResult result;
    TSqlQuery query(mConnection);
    // The old value 10 of K = 1 is removed before the new ones are written. They are given as 30,
    // 5, 12 and read back as 5, 12, 30, so the order of the list is not kept.
    QVERIFY2(query.intListReplace(result, QStringLiteral("NO_KEY"), QStringLiteral("K"), 1,
                                  QStringLiteral("V"), {30, 5, 12}),
             qPrintable(result.fullMessage()));
    // The 99 shows that readIntList replaces what the list held and doesn't append to it.
    QList<int> values{99};
    QVERIFY(query.readIntList(result, QStringLiteral("NO_KEY"), QStringLiteral("K"), 1, QStringLiteral("V"), values));
    QCOMPARE(values, QList<int>({5, 12, 30}));

    // Without a key column the whole table is read, in value order.
    QVERIFY(query.readIntList(result, QStringLiteral("NO_KEY"), QString(), QVariant(), QStringLiteral("V"), values));
    QCOMPARE(values, QList<int>({5, 12, 20, 30}));

    QVERIFY(query.intSetReplace(result, QStringLiteral("NO_KEY"), QStringLiteral("K"), 2, QStringLiteral("V"), {7, 8}));
    QVERIFY(query.readIntList(result, QStringLiteral("NO_KEY"), QStringLiteral("K"), 2, QStringLiteral("V"), values));
    QCOMPARE(values, QList<int>({7, 8}));

    // An empty list only deletes.
    QVERIFY(query.intListReplace(result, QStringLiteral("NO_KEY"), QStringLiteral("K"), 1, QStringLiteral("V"), {}));
    QVERIFY(query.readIntList(result, QStringLiteral("NO_KEY"), QStringLiteral("K"), 1, QStringLiteral("V"), values));
    QVERIFY(values.isEmpty());
    // The two rows left are 7 and 8 of K = 2, so the empty list removed the rows of K = 1 and
    // nothing else.
    QCOMPARE(selectValue(QStringLiteral("SELECT COUNT(*) FROM NO_KEY")).toInt(), 2);
    QVERIFY(result.isOk());
}

// A failure may come at prepare or at exec. The message begins with the step that failed and goes
// on with the server's text, and the detail holds the statement.
void TstSqlQuery::failuresCarryTextAndStatement()
{
    TSqlQuery query(mConnection);

    TTaskResult prepareResult;
    const QString badSql = QStringLiteral("SELECT NOPE FROM T");
    // The unknown column is found while preparing, before anything runs, so the message can name
    // it.
    QVERIFY(!query.prepare(prepareResult, badSql));
    QCOMPARE(prepareResult.errorType(), TErrorTypeNS::etDatabaseError);
    QVERIFY(prepareResult.message().startsWith(QStringLiteral("Preparing query: ")));
    QVERIFY(prepareResult.message().contains(QStringLiteral("NOPE")));
    QCOMPARE(prepareResult.detail(), badSql);

    TTaskResult execResult;
    QVERIFY(mDatabase->execute(QStringLiteral("INSERT INTO T (A) VALUES (1)")));
    QVERIFY(query.prepare(execResult, QStringLiteral("INSERT INTO T (A) VALUES (:A)")));
    query.bindInt(QStringLiteral("A"), 1);
    // Key 1 is taken, so the insert fails on the server. The detail shows the placeholder :A and
    // not the bound 1. Code 0 marks an ordinary failure, in contrast to the 1 of a lock conflict.
    QVERIFY(!query.exec(execResult));
    QVERIFY(execResult.message().startsWith(QStringLiteral("Executing query: ")));
    QCOMPARE(execResult.detail(), QStringLiteral("INSERT INTO T (A) VALUES (:A)"));
    QCOMPARE(execResult.code(), 0);
    QVERIFY(query.hasError());
    QVERIFY(!query.isDeadlockError());
}

// SQL can't take a table or column name as a bound value, so these names become part of the
// statement's text and must be plain identifiers. Each row has one bad name and one good one.
void TstSqlQuery::namesMustBeIdentifiers_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");

    QTest::newRow("statement in the table name") << "T WHERE 1=1; --" << "A";
    QTest::newRow("quote in the column name") << "T" << "A\" = 1 OR \"A";
    QTest::newRow("blank in the column name") << "T" << "A OR 1=1";
    QTest::newRow("empty table name") << "" << "A";
    QTest::newRow("leading digit") << "1T" << "A";
}

void TstSqlQuery::namesMustBeIdentifiers()
{
    QFETCH(QString, table);
    QFETCH(QString, column);

    // This row is the witness: had a statement with one of the names run after all, the count at
    // the end would no longer be 1.
    QVERIFY(mDatabase->execute(QStringLiteral("INSERT INTO T (A) VALUES (1)")));
    TSqlQuery query(mConnection);
    TTaskResult result;
    QList<int> values;
    QVERIFY(!query.deleteWhere(result, table, column, 1));
    QVERIFY(result.message().contains(QStringLiteral("Invalid SQL identifier")));
    QVERIFY(!query.readIntList(result, table, column, 1, QStringLiteral("A"), values));
    QVERIFY(!query.intListReplace(result, table, column, 1, QStringLiteral("A"), {1}));
    // These two calls take no column, so they're tried where the table is the bad name, which is
    // the case in the rows with column A. In the other rows the table is T, for which both would
    // succeed.
    if (column == QLatin1String("A")) {
        QCOMPARE(query.nextTableKey(result, table), -1);
        QVERIFY(!query.prepareInsert(result, table));
        QVERIFY(result.message().contains(QStringLiteral("Invalid SQL identifier")));
    }
    QCOMPARE(selectValue(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);
}

// Two connections change the same row. The second transaction reads it, the first one updates it
// and commits, and then the second one's update fails because the row has changed since its
// snapshot. Code 1 lets a caller tell this from other errors, such as the duplicate key in
// failuresCarryTextAndStatement, which gives 0.
void TstSqlQuery::lockConflictHasCodeOne()
{
    QVERIFY(mDatabase->execute(QStringLiteral("INSERT INTO T (A, B) VALUES (1, 'start')")));
    QString error;
    {
        // The handle, the queries and the transactions live in this block so that they are gone
        // when closeTestConnection closes the connection by name.
        QSqlDatabase second = openTestConnection(*mDatabase, QStringLiteral("query-second"), &error);
        QVERIFY2(second.isOpen(), qPrintable(error));

        TTaskResult result;
        TSqlTransaction first(mConnection);
        TSqlTransaction other(second);
        // The other transaction's snapshot is older than the first one's committed change.
        TSqlQuery otherRead(second);
        QVERIFY(otherRead.exec(result, QStringLiteral("SELECT B FROM T WHERE A = 1")));

        TSqlQuery firstUpdate(mConnection);
        QVERIFY(firstUpdate.exec(result, QStringLiteral("UPDATE T SET B = 'first' WHERE A = 1")));
        QVERIFY2(first.commit(result), qPrintable(result.fullMessage()));

        TSqlQuery otherUpdate(second);
        QVERIFY(!otherUpdate.exec(result, QStringLiteral("UPDATE T SET B = 'second' WHERE A = 1")));
        QCOMPARE(result.code(), 1);
        QVERIFY(otherUpdate.isDeadlockError());
        QCOMPARE(otherUpdate.lastError().nativeErrorCode(), QStringLiteral("335544336"));
    }
    closeTestConnection(QStringLiteral("query-second"));
    QCOMPARE(selectValue(QStringLiteral("SELECT B FROM T WHERE A = 1")).toString(), QStringLiteral("first"));
}

void TstSqlQuery::unknownColumnFailsTheQuery()
{
#ifndef QT_NO_DEBUG
    // QSKIP leaves the function, so the rest runs in builds with QT_NO_DEBUG defined.
    QSKIP("An unknown column name is an assertion in debug builds");
#endif
    QVERIFY(mDatabase->execute(QStringLiteral("INSERT INTO T (A, B) VALUES (1, 'one')")));
    QVERIFY(mDatabase->execute(QStringLiteral("INSERT INTO T (A, B) VALUES (2, 'two')")));

    TTaskResult result;
    {
        TSqlTransaction transaction(mConnection);
        TSqlQuery query(mConnection);
        QVERIFY(query.exec(result, QStringLiteral("SELECT A, B FROM T ORDER BY A")));
        QVERIFY(query.next());
        // Must stand before the call that logs. It also makes the test fail if the message doesn't
        // come.
        QTest::ignoreMessage(QtCriticalMsg, "valueInt: Unknown field name NOPE");
        // The reader has no result to report through, so it returns 0 and marks the query as
        // failed. A loop over next() then stops although row 2 is still unread, and hasError()
        // tells why.
        QCOMPARE(query.valueInt(QStringLiteral("NOPE")), 0);
        QVERIFY(query.hasError());
        QVERIFY(!query.next());

        // Later statements on the query fail, and nothing written in the transaction is kept.
        QVERIFY(!query.exec(result, QStringLiteral("SELECT A FROM T")));
        QVERIFY(result.message().contains(QStringLiteral("valueInt: Unknown field name NOPE")));

        TSqlQuery writer(mConnection);
        // A different query on the same connection still runs, so the wrong read doesn't block
        // writing. It is the commit that refuses, which keeps values worked out from a bad read
        // out of the database.
        QVERIFY(writer.exec(result, QStringLiteral("UPDATE T SET B = 'wrong' WHERE A = 1")));
        // A fresh result is used because the other one already holds the message of the failed
        // exec.
        TTaskResult commitResult;
        QVERIFY(!transaction.commit(commitResult));
        QVERIFY(commitResult.message().startsWith(QStringLiteral("Commit failed.  ")));
    }
    // Read after the block has ended the transaction: B is still 'one', so the update to 'wrong'
    // was not kept.
    QCOMPARE(selectValue(QStringLiteral("SELECT B FROM T WHERE A = 1")).toString(), QStringLiteral("one"));
}

void TstSqlQuery::serverConnection()
{
    // Stands first, so that no server database is created before the check for a server.
    KD_REQUIRE_FB_SERVER();
    TTestDatabase database(TTestDatabase::Server, QStringLiteral("query-server"));
    QVERIFY2(database.isValid(), qPrintable(database.errorText()));
    QString error;
    QVERIFY2(database.execute(QStringLiteral("CREATE TABLE S (S_NUM INTEGER NOT NULL PRIMARY KEY, S_NAME VARCHAR(20))"),
                              &error),
             qPrintable(error));
    QVERIFY2(database.execute(QStringLiteral("CREATE SEQUENCE SEQ_S"), &error), qPrintable(error));
    QVERIFY2(database.execute(QStringLiteral("CREATE PROCEDURE ID_S RETURNS (ID INTEGER) AS BEGIN "
                                             "ID = NEXT VALUE FOR SEQ_S; SUSPEND; END"),
                              &error),
             qPrintable(error));
    {
        QSqlDatabase connection = openTestConnection(database, QStringLiteral("query-server"), &error);
        QVERIFY2(connection.isOpen(), qPrintable(error));

        TTaskResult result;
        TSqlTransaction transaction(connection);
        TSqlQuery query(connection);
        const int key = query.nextTableKey(result, QStringLiteral("S"));
        // Here the exact key can be expected: the database and its sequence are new, and nothing
        // has drawn from it yet.
        QVERIFY2(key == 1, qPrintable(result.fullMessage()));
        QVERIFY2(query.prepareInsert(result, QStringLiteral("S")), qPrintable(result.fullMessage()));
        QCOMPARE(query.lastQuery(), QStringLiteral("INSERT INTO S (S_NUM, S_NAME)\nVALUES (:S_NUM, :S_NAME)"));
        query.bindInt(QStringLiteral("S_NUM"), key);
        // The sharp sign takes three bytes in UTF-8, so the text has 5 characters in 7 bytes and
        // shows whether it survives the way to a server and back.
        query.bindString(QStringLiteral("S_NAME"), QString::fromUtf8("Dur ♯"));
        QVERIFY2(query.exec(result), qPrintable(result.fullMessage()));
        // The commit is needed for the check at the end, which reads after this connection is
        // closed and so sees just what was committed.
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
        QCOMPARE(TSqlSchema::fieldLength(connection, QStringLiteral("S"), QStringLiteral("S_NAME"), true), 20);
    }
    closeTestConnection(QStringLiteral("query-server"));
    QCOMPARE(database.selectValue(QStringLiteral("SELECT S_NAME FROM S WHERE S_NUM = 1")).toString(),
             QString::fromUtf8("Dur ♯"));
}

QTEST_GUILESS_MAIN(TstSqlQuery)
#include "tst_sql_query.moc"
