/*
 * Checks the schema that TSqlSchema builds from a live Firebird database: column and key order,
 * field types and lengths, case-insensitive lookup, and how one schema is kept and shared between
 * connections. The setup creates a small set of tables and one view in an embedded database, then
 * opens the connection that most tests read through. Qt Test runs the slots in declared order, so
 * the first test fetches the main schema and later ones ask for it again. Tests that need a
 * different database or an unopened connection create their own under a separate connection name.
 */
#include "../sql_test_connection.h"
#include "database/sql/sql_schema.h"

#include <QtTest/QTest>

class TstSqlSchema : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void columnsInTableOrder();
    void keyColumnsInKeyOrder();
    void fieldTypesAndLengths_data();
    void fieldTypesAndLengths();
    void lookupsIgnoreCaseAndSkipViews();
    void unknownTypeIsLogged();
    void failedBuildIsRetried();
    void sharedWithSecondConnection();

private:
    // Owned here and deleted in cleanupTestCase, after the connections into it are closed.
    TTestDatabase *mDatabase = nullptr;
    QSqlDatabase mConnection;
};

void TstSqlSchema::initTestCase()
{
    mDatabase = new TTestDatabase(TTestDatabase::Embedded, QStringLiteral("schema"));
    QVERIFY2(mDatabase->isValid(), qPrintable(mDatabase->errorText()));
    // Executed in list order, so the view comes after the C_COURSE table it selects from. The
    // first two tables declare their columns or key in an order that sorting, or plain table
    // order, would not reproduce.
    const QStringList statements{
        QStringLiteral("CREATE TABLE ORDERED (B INTEGER, A VARCHAR(10), C DATE)"),
        QStringLiteral("CREATE TABLE TWO_KEYS (X INTEGER NOT NULL, Y INTEGER NOT NULL, Z INTEGER, "
                       "CONSTRAINT PK_TWO_KEYS PRIMARY KEY (Y, X))"),
        QStringLiteral("CREATE TABLE C_COURSE (COURSE_NUM INTEGER NOT NULL PRIMARY KEY, COURSE_NAME VARCHAR(100), "
                       "PRICE NUMERIC(15,2), SMALL_PRICE NUMERIC(4,1), NOTES BLOB SUB_TYPE TEXT, CREATED TIMESTAMP, "
                       "STARTS TIME, RATIO DOUBLE PRECISION, BIG BIGINT, CODE CHAR(3))"),
        QStringLiteral("CREATE VIEW V_COURSE AS SELECT COURSE_NUM, COURSE_NAME FROM C_COURSE"),
    };
    for (const QString &sql : statements) {
        QString error;
        QVERIFY2(mDatabase->execute(sql, &error), qPrintable(error));
    }
    QString error;
    mConnection = openTestConnection(*mDatabase, QStringLiteral("schema-main"), &error);
    QVERIFY2(mConnection.isOpen(), qPrintable(error));
}

void TstSqlSchema::cleanupTestCase()
{
    // Dropping the member handle first matters because Qt warns that a connection is still in use
    // if it is removed by name while a QSqlDatabase copy exists.
    mConnection = QSqlDatabase();
    closeTestConnection(QStringLiteral("schema-main"));
    closeTestConnection(QStringLiteral("schema-other"));
    closeTestConnection(QStringLiteral("schema-late"));
    TSqlSchema::clearAll();
    delete mDatabase;
}

void TstSqlSchema::columnsInTableOrder()
{
    const TSqlSchema *schema = TSqlSchema::forDatabase(mConnection);
    QVERIFY(schema);
    // Comparing pointers, not contents: a second request must return the same object, not an equal
    // schema built again.
    QCOMPARE(TSqlSchema::forDatabase(mConnection), schema);

    // The table declares B, A, C, so a result sorted by name would give A first and fail here.
    const QSqlRecord record = schema->record(QStringLiteral("ORDERED"));
    QCOMPARE(record.count(), 3);
    QCOMPARE(record.fieldName(0), QStringLiteral("B"));
    QCOMPARE(record.fieldName(1), QStringLiteral("A"));
    QCOMPARE(record.fieldName(2), QStringLiteral("C"));
    // ORDERED has no primary key, which must give an empty index.
    QVERIFY(schema->tableIndex(QStringLiteral("ORDERED")).isEmpty());
}

void TstSqlSchema::keyColumnsInKeyOrder()
{
    // The columns are declared X, Y but the key is (Y, X), so listing key columns in table order
    // would put X first.
    const QSqlIndex index = TSqlSchema::primaryIndex(mConnection, QStringLiteral("TWO_KEYS"));
    QCOMPARE(index.count(), 2);
    QCOMPARE(index.fieldName(0), QStringLiteral("Y"));
    QCOMPARE(index.fieldName(1), QStringLiteral("X"));
    QCOMPARE(index.name(), QStringLiteral("PK_TWO_KEYS"));
    QVERIFY(index.field(0).requiredStatus() == QSqlField::Required);

    const TSqlSchema *schema = TSqlSchema::forDatabase(mConnection);
    QCOMPARE(schema->field(QStringLiteral("TWO_KEYS"), QStringLiteral("Z")).requiredStatus(), QSqlField::Optional);
    QVERIFY(TSqlSchema::primaryIndex(mConnection, QStringLiteral("NO_SUCH_TABLE")).isEmpty());
}

void TstSqlSchema::fieldTypesAndLengths_data()
{
    // The length column is what QSqlField reports, while lengthInCharacters is what fieldLength
    // returns when its last argument is true.
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("lengthInCharacters");

    QTest::newRow("INTEGER") << "COURSE_NUM" << int(QMetaType::Int) << 4 << 0 << 0;
    // UTF-8 columns reserve four bytes per character.
    QTest::newRow("VARCHAR(100)") << "COURSE_NAME" << int(QMetaType::QString) << 400 << 0 << 100;
    QTest::newRow("CHAR(3)") << "CODE" << int(QMetaType::QString) << 12 << 0 << 3;
    // For scaled numbers, length holds the total digits and precision the digits after the point,
    // so NUMERIC(15,2) gives 15 and 2. The type is Double despite the integer storage, and the
    // character length is 0.
    QTest::newRow("NUMERIC(15,2) as BIGINT") << "PRICE" << int(QMetaType::Double) << 15 << 2 << 0;
    QTest::newRow("NUMERIC(4,1) as SMALLINT") << "SMALL_PRICE" << int(QMetaType::Double) << 4 << 1 << 0;
    // The length of 8 is no limit on the text; the character length is the largest 32-bit int
    // instead.
    QTest::newRow("BLOB") << "NOTES" << int(QMetaType::QByteArray) << 8 << 0 << 2147483647;
    QTest::newRow("TIMESTAMP") << "CREATED" << int(QMetaType::QDateTime) << 8 << 0 << 0;
    QTest::newRow("TIME") << "STARTS" << int(QMetaType::QTime) << 4 << 0 << 0;
    QTest::newRow("DOUBLE") << "RATIO" << int(QMetaType::Double) << 8 << 0 << 0;
    QTest::newRow("BIGINT") << "BIG" << int(QMetaType::LongLong) << 8 << 0 << 0;
    // A missing column yields a default field with length and precision -1, yet fieldLength
    // answers 0.
    QTest::newRow("unknown column") << "NO_SUCH_COLUMN" << int(QMetaType::UnknownType) << -1 << -1 << 0;
}

void TstSqlSchema::fieldTypesAndLengths()
{
    QFETCH(QString, column);
    QFETCH(int, type);
    QFETCH(int, length);
    QFETCH(int, precision);
    QFETCH(int, lengthInCharacters);

    // Names go in as lower case here and upper case in the fieldLength calls, so each row also
    // covers both spellings.
    const QSqlField field = TSqlSchema::forDatabase(mConnection)->field(QStringLiteral("c_course"), column.toLower());
    QCOMPARE(field.metaType().id(), type);
    QCOMPARE(field.length(), length);
    QCOMPARE(field.precision(), precision);
    QCOMPARE(TSqlSchema::fieldLength(mConnection, QStringLiteral("C_COURSE"), column, true), lengthInCharacters);
    // Only strings have two different lengths: COURSE_NAME gives 100 with true and 400 with false.
    if (type == QMetaType::QString)
        QCOMPARE(TSqlSchema::fieldLength(mConnection, QStringLiteral("C_COURSE"), column, false), length);
}

void TstSqlSchema::lookupsIgnoreCaseAndSkipViews()
{
    QVERIFY(TSqlSchema::hasTable(mConnection, QStringLiteral("c_course")));
    QVERIFY(TSqlSchema::hasField(mConnection, QStringLiteral("C_Course"), QStringLiteral("course_name")));
    // COURSE is only the start of COURSE_NUM and COURSE_NAME, so a prefix must not count as a
    // match.
    QVERIFY(!TSqlSchema::hasField(mConnection, QStringLiteral("C_COURSE"), QStringLiteral("COURSE")));
    QVERIFY(!TSqlSchema::hasTable(mConnection, QStringLiteral("V_COURSE")));
    QVERIFY(!TSqlSchema::hasTable(mConnection, QStringLiteral("RDB$RELATIONS")));
    QVERIFY(!TSqlSchema::hasField(mConnection, QStringLiteral("NO_SUCH_TABLE"), QStringLiteral("COURSE_NUM")));
}

void TstSqlSchema::unknownTypeIsLogged()
{
    // A separate database keeps the BOOLEAN column out of the main schema, whose tests expect no
    // warning.
    TTestDatabase database(TTestDatabase::Embedded, QStringLiteral("schema-bool"));
    QVERIFY2(database.isValid(), qPrintable(database.errorText()));
    QString error;
    QVERIFY2(database.execute(QStringLiteral("CREATE TABLE FLAGS (ID INTEGER NOT NULL PRIMARY KEY, SET_ON BOOLEAN)"),
                              &error),
             qPrintable(error));
    {
        QSqlDatabase connection = openTestConnection(database, QStringLiteral("schema-bool"), &error);
        QVERIFY2(connection.isOpen(), qPrintable(error));

        // Must be registered before the schema is fetched, since Qt matches only later messages.
        // The test also fails if this exact text never appears.
        QTest::ignoreMessage(QtWarningMsg, "qIBaseTypeName: unknown datatype: 23");
        const TSqlSchema *schema = TSqlSchema::forDatabase(connection);
        QVERIFY(schema);
        const QSqlField field = schema->field(QStringLiteral("FLAGS"), QStringLiteral("SET_ON"));
        QCOMPARE(field.name(), QStringLiteral("SET_ON"));
        QCOMPARE(field.metaType().id(), int(QMetaType::UnknownType));
        // The column stays in the schema with its raw type number, although no Qt type is mapped
        // to it.
        QCOMPARE(field.typeID(), 23);
    }
    closeTestConnection(QStringLiteral("schema-bool"));
}

void TstSqlSchema::failedBuildIsRetried()
{
    registerFirebirdDriver();
    {
        // Added by hand because the test needs a connection that is registered but not yet open.
        QSqlDatabase late = QSqlDatabase::addDatabase(firebirdDriverName(), QStringLiteral("schema-late"));
        late.setDatabaseName(mDatabase->filePath());
        late.setUserName(mDatabase->userName());
        // Not open yet: the schema statement cannot run, and nothing is remembered.
        QVERIFY(!TSqlSchema::forDatabase(late));
        QVERIFY(!TSqlSchema::hasTable(late, QStringLiteral("C_COURSE")));
        QCOMPARE(TSqlSchema::fieldLength(late, QStringLiteral("C_COURSE"), QStringLiteral("COURSE_NAME"), true), 0);

        QVERIFY2(late.open(), qPrintable(late.lastError().text()));
        // Had the earlier failure been stored as an empty schema, this lookup would still fail
        // after opening.
        QVERIFY(TSqlSchema::hasTable(late, QStringLiteral("C_COURSE")));
    }
}

void TstSqlSchema::sharedWithSecondConnection()
{
    TTestDatabase otherDatabase(TTestDatabase::Embedded, QStringLiteral("schema-other"));
    QVERIFY2(otherDatabase.isValid(), qPrintable(otherDatabase.errorText()));
    QString error;
    {
        QSqlDatabase other = openTestConnection(otherDatabase, QStringLiteral("schema-other"), &error);
        QVERIFY2(other.isOpen(), qPrintable(error));

        // The first argument supplies the schema and the second receives it.
        TSqlSchema::loadAndShare(mConnection, other);
        // The other database is empty; its connection answers from the first one's schema.
        QVERIFY(TSqlSchema::hasTable(other, QStringLiteral("C_COURSE")));
        QCOMPARE(TSqlSchema::forDatabase(other), TSqlSchema::forDatabase(mConnection));
        // Closed before otherDatabase is destroyed at the end of the function; the connection name
        // itself is released in cleanupTestCase.
        other.close();
    }
}

QTEST_GUILESS_MAIN(TstSqlSchema)
#include "tst_sql_schema.moc"
