/*
 * Checks the driver's answers about tables, columns and primary keys, and the SQL text it produces
 * for values and identifiers, against a real database. One set of tables is created before the
 * first test and then only read, so the tests share a database and an open connection and do not
 * depend on each other's order. Most tests are table-driven: a function ending in _data supplies
 * rows, and its partner runs once for each of them. Expected names and lengths refer to the
 * statements in initTestCase, so a change there has to be followed in the data rows.
 */
#include "../common/ibase_test_connection.h"

#include "database/ibase/ibase_type_names.h"

#include <QtSql/QSqlField>
#include <QtSql/QSqlIndex>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>

// Schema questions, SQL literals and identifier quoting of the Firebird driver.
class tst_IBaseSchema : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the test functions and cleanupTestCase once after them; a
    // failed check in it keeps the tests from running at all.
    void initTestCase();
    void cleanupTestCase();

    void closedDriverAnswersNothing();
    void escapeIdentifier_data();
    void escapeIdentifier();
    void fieldTypeCodes_data();
    void fieldTypeCodes();
    void formatValue_data();
    void formatValue();
    void identifierLength();
    void primaryIndex_data();
    void primaryIndex();
    void record();
    void recordLookup_data();
    void recordLookup();
    void tables_data();
    void tables();

private:
    // Declared before the connection that uses it: members are destroyed in reverse order, so the
    // connection goes first.
    std::unique_ptr<TTestDatabase> mDatabase;
    std::unique_ptr<TIBaseConnection> mConnection;
};

void tst_IBaseSchema::initTestCase()
{
    mDatabase = std::make_unique<TTestDatabase>();
    QVERIFY2(mDatabase->isValid(), qPrintable(mDatabase->errorText()));
    // Each object serves a lookup case: BETA has a key whose order differs from its column order,
    // GAMMA a named key, NO_KEY none. "MixedCase" and "O'BRIEN" can be created only with quotes,
    // and V_ALPHA tells views from tables.
    const QStringList schema = {
        "CREATE TABLE ALPHA (ID INTEGER NOT NULL PRIMARY KEY, AMOUNT NUMERIC(15,2), NAME VARCHAR(20) NOT NULL, "
        "BORN DATE, FLAG BOOLEAN, SMALL_SCALED NUMERIC(4,1))",
        "CREATE TABLE BETA (A INTEGER NOT NULL, B VARCHAR(10) NOT NULL, C INTEGER, PRIMARY KEY (B, A))",
        "CREATE TABLE GAMMA (X BIGINT NOT NULL, CONSTRAINT PK_GAMMA PRIMARY KEY (X))",
        "CREATE TABLE NO_KEY (V INTEGER)",
        "CREATE TABLE \"MixedCase\" (\"lower\" INTEGER NOT NULL PRIMARY KEY)",
        "CREATE TABLE \"O'BRIEN\" (Q INTEGER)",
        "CREATE VIEW V_ALPHA AS SELECT ID FROM ALPHA",
    };
    // The statements run one at a time, since the view needs ALPHA to exist; a failure reports the
    // statement along with the engine's text.
    for (const QString &sql : schema) {
        QString error;
        QVERIFY2(mDatabase->execute(sql, &error), qPrintable(sql + ": " + error));
    }
    mConnection = std::make_unique<TIBaseConnection>(*mDatabase);
    QVERIFY2(mConnection->open(), qPrintable(mConnection->db().lastError().text()));
}

// The connection is given up before the database it is attached to.
void tst_IBaseSchema::cleanupTestCase()
{
    mConnection.reset();
    mDatabase.reset();
}

// This second connection is never opened, although its database exists and contains ALPHA. The
// empty answers thus come from the closed state and not from a missing table.
void tst_IBaseSchema::closedDriverAnswersNothing()
{
    TIBaseConnection closed(*mDatabase);
    QSqlDriver *driver = closed.db().driver();
    QVERIFY(driver->tables(QSql::AllTables).isEmpty());
    QVERIFY(driver->record("ALPHA").isEmpty());
    QVERIFY(driver->primaryIndex("ALPHA").isEmpty());
}

// A name is wrapped in double quotes and a quote inside it is doubled, but a name already quoted
// at both ends is left alone and an empty one stays empty.
void tst_IBaseSchema::escapeIdentifier_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("plain") << "alpha" << "\"alpha\"";
    // A dot separates two identifiers. Quoting the whole as "sch.tab" would name a single table
    // with a dot in its name.
    QTest::newRow("dotted parts quoted separately") << "sch.tab" << "\"sch\".\"tab\"";
    QTest::newRow("quote doubled") << "a\"b" << "\"a\"\"b\"";
    QTest::newRow("already quoted") << "\"Quoted\"" << "\"Quoted\"";
    QTest::newRow("empty") << "" << "";
    // A quote at one end only does not make a quoted name.
    QTest::newRow("quote at the start only") << "\"abc" << "\"\"\"abc\"";
    // The trailing quote is part of the name: it is doubled and then enclosed, which gives three
    // quotes in a row at the end.
    QTest::newRow("quote at the end only") << "abc\"" << "\"abc\"\"\"";
    QTest::newRow("a lone quote") << "\"" << "\"\"\"\"";
}

// Table and field names must follow the same rule, so each row is checked for both.
void tst_IBaseSchema::escapeIdentifier()
{
    QFETCH(QString, identifier);
    QFETCH(QString, escaped);
    QSqlDriver *driver = mConnection->db().driver();
    QCOMPARE(driver->escapeIdentifier(identifier, QSqlDriver::TableName), escaped);
    QCOMPARE(driver->escapeIdentifier(identifier, QSqlDriver::FieldName), escaped);
}

// Maps the engine's numeric field types to Qt meta types. The scale matters for the integer codes:
// code 16 is LongLong without a scale, but Double with one, because an integer type could not hold
// the fraction.
void tst_IBaseSchema::fieldTypeCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("scaled");
    QTest::addColumn<int>("type");

    QTest::newRow("short") << 7 << false << int(QMetaType::Int);
    QTest::newRow("short scaled") << 7 << true << int(QMetaType::Double);
    QTest::newRow("long") << 8 << false << int(QMetaType::Int);
    QTest::newRow("quad scaled") << 9 << true << int(QMetaType::Double);
    // Single and double precision both map to Double.
    QTest::newRow("float") << 10 << false << int(QMetaType::Double);
    QTest::newRow("double") << 27 << false << int(QMetaType::Double);
    QTest::newRow("date") << 12 << false << int(QMetaType::QDate);
    QTest::newRow("time") << 13 << false << int(QMetaType::QTime);
    QTest::newRow("text") << 14 << false << int(QMetaType::QString);
    QTest::newRow("varying") << 37 << false << int(QMetaType::QString);
    QTest::newRow("cstring") << 40 << false << int(QMetaType::QString);
    QTest::newRow("int64") << 16 << false << int(QMetaType::LongLong);
    QTest::newRow("int64 scaled") << 16 << true << int(QMetaType::Double);
    QTest::newRow("boolean") << 23 << false << int(QMetaType::Bool);
    QTest::newRow("timestamp") << 35 << false << int(QMetaType::QDateTime);
    QTest::newRow("timestamp with time zone") << 29 << false << int(QMetaType::QDateTime);
    QTest::newRow("blob") << 261 << false << int(QMetaType::QByteArray);
    // Types of newer servers (INT128, DECFLOAT) have no meta type here.
    QTest::newRow("int128") << 26 << false << int(QMetaType::UnknownType);
    QTest::newRow("decfloat") << 25 << false << int(QMetaType::UnknownType);
}

void tst_IBaseSchema::fieldTypeCodes()
{
    QFETCH(int, code);
    QFETCH(bool, scaled);
    QFETCH(int, type);
    // The expected warning has to be announced before the call that emits it. Qt Test also fails
    // the test if the announced message does not come, so this checks the warning as well as the
    // result.
    if (type == QMetaType::UnknownType)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("qIBaseTypeName: unknown datatype: %1").arg(code)));
    QCOMPARE(KdIBase::qIBaseTypeName(code, scaled), type);
}

// Date and time parts are written without leading zeros, but milliseconds always with three
// digits: 45 ms must become .045, since .45 would be read as 450 ms.
void tst_IBaseSchema::formatValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("literal");

    QTest::newRow("timestamp") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2, 45)))
                               << "'2024-3-5 9:7:2.045'";
    QTest::newRow("timestamp without milliseconds") << QVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)))
                                                    << "'1999-12-31 23:59:59.000'";
    // A variant made from a null QDateTime still carries its type, so the field is a timestamp
    // without a value and must become the bare word NULL, without quotes.
    QTest::newRow("null timestamp") << QVariant(QDateTime()) << "NULL";
    QTest::newRow("time") << QVariant(QTime(9, 7, 2, 45)) << "'9:7:2.045'";
    QTest::newRow("null time") << QVariant(QTime()) << "NULL";
    QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << "'2024-3-5'";
    QTest::newRow("null date") << QVariant(QDate()) << "NULL";
    QTest::newRow("integer") << QVariant(42) << "42";
    // The apostrophe is doubled; a single one would end the literal after the O.
    QTest::newRow("text") << QVariant(QStringLiteral("O'Brien")) << "'O''Brien'";
}

void tst_IBaseSchema::formatValue()
{
    QFETCH(QVariant, value);
    QFETCH(QString, literal);
    // The field takes its type from the value, because formatValue chooses the literal's form by
    // the type of the field.
    QSqlField field(QStringLiteral("F"), value.metaType());
    field.setValue(value);
    const QString formatted = mConnection->db().driver()->formatValue(field);
    QCOMPARE(formatted, literal);

    // What the driver writes, the engine reads back as the same value.
    if (literal != "NULL" && value.typeId() != QMetaType::QString && value.typeId() != QMetaType::Int) {
        // Nulls, text and integers were excluded above, so whatever is neither a date nor a time
        // here is a timestamp.
        const QString type = value.typeId() == QMetaType::QDate ? "DATE"
                             : value.typeId() == QMetaType::QTime ? "TIME"
                                                                  : "TIMESTAMP";
        QSqlQuery query(mConnection->db());
        // The literal alone is just a string to the engine; the cast makes it parse the text as
        // the wanted type. RDB$DATABASE is used because it holds exactly one row.
        QVERIFY(query.exec(QStringLiteral("SELECT CAST(%1 AS %2) FROM RDB$DATABASE").arg(formatted, type)));
        QVERIFY(query.next());
        // Comparing variants checks the type as well as the value, down to the milliseconds.
        QCOMPARE(query.value(0), value);
    }
}

// Table and column names share one limit, so both kinds are asked for.
void tst_IBaseSchema::identifierLength()
{
    QSqlDriver *driver = mConnection->db().driver();
    QCOMPARE(driver->maximumIdentifierLength(QSqlDriver::TableName), 31);
    QCOMPARE(driver->maximumIdentifierLength(QSqlDriver::FieldName), 31);
}

// An empty field list stands for "no primary key found", which is the same answer for a table
// without a key and for a table that does not exist.
void tst_IBaseSchema::primaryIndex_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("indexName"); // blank when the engine chose the name

    QTest::newRow("single column") << "ALPHA" << QStringList{"ID"} << QString();
    QTest::newRow("lower case name") << "alpha" << QStringList{"ID"} << QString();
    // BETA declares A before B but its key as (B, A). The index must list the fields by their
    // position in the key.
    QTest::newRow("key order, not column order") << "BETA" << QStringList{"B", "A"} << QString();
    QTest::newRow("named constraint") << "GAMMA" << QStringList{"X"} << "PK_GAMMA";
    QTest::newRow("quoted name") << "\"MixedCase\"" << QStringList{"lower"} << QString();
    QTest::newRow("no key") << "NO_KEY" << QStringList() << QString();
    QTest::newRow("unknown table") << "NOWHERE" << QStringList() << QString();
    // The whole text, quotes included, is taken as a table name, and no table has it. If it became
    // part of the statement, the OR condition would match other tables.
    QTest::newRow("quote in the name") << "X' OR '1'='1" << QStringList() << QString();
}

void tst_IBaseSchema::primaryIndex()
{
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    QFETCH(QString, indexName);

    const QSqlIndex index = mConnection->db().driver()->primaryIndex(table);
    // The index carries the table name exactly as the caller wrote it: "alpha" stays in lower case
    // although the table found is ALPHA.
    QCOMPARE(index.cursorName(), table);
    QStringList names;
    for (int i = 0; i < index.count(); ++i)
        names << index.fieldName(i);
    QCOMPARE(names, fields);
    // Three cases: without a key the index has no name; for an unnamed key only the prefix
    // RDB$PRIMARY is fixed, as the engine appends a number of its own; a named constraint must
    // match, apart from blanks around it.
    if (fields.isEmpty())
        QVERIFY(index.name().isEmpty());
    else if (indexName.isEmpty())
        QVERIFY2(index.name().startsWith(QStringLiteral("RDB$PRIMARY")), qPrintable(index.name()));
    else
        QCOMPARE(index.name().trimmed(), indexName);
}

// Asks for ALPHA in lower case and compares its columns in the order of the CREATE TABLE
// statement.
void tst_IBaseSchema::record()
{
    const QSqlRecord record = mConnection->db().driver()->record("alpha");
    QCOMPARE(record.count(), 6);

    const QSqlField id = record.field(0);
    QCOMPARE(id.name(), QStringLiteral("ID"));
    QCOMPARE(id.metaType().id(), int(QMetaType::Int));
    // For an integer column the length is the storage size, 4 bytes.
    QCOMPARE(id.length(), 4);
    QCOMPARE(id.precision(), 0);
    QCOMPARE(id.requiredStatus(), QSqlField::Required);
    QCOMPARE(id.tableName(), QStringLiteral("alpha")); // as the caller gave it
    QCOMPARE(id.typeID(), 8);

    const QSqlField amount = record.field(1);
    QCOMPARE(amount.name(), QStringLiteral("AMOUNT"));
    QCOMPARE(amount.metaType().id(), int(QMetaType::Double));
    // For NUMERIC(15,2) the length is the number of digits, 15, and the precision is the number of
    // decimals, 2.
    QCOMPARE(amount.length(), 15);
    QCOMPARE(amount.precision(), 2);
    QCOMPARE(amount.requiredStatus(), QSqlField::Optional);
    // 15 digits do not fit in 32 bits, so the engine stores the amount as a scaled 64-bit integer:
    // the type code is that of int64, while the meta type above is Double.
    QCOMPARE(amount.typeID(), 16);

    const QSqlField name = record.field(2);
    QCOMPARE(name.metaType().id(), int(QMetaType::QString));
    // The length of a text column counts bytes, not characters: VARCHAR(20) at four bytes for each
    // character gives 80.
    QCOMPARE(name.length(), 80);
    QCOMPARE(name.requiredStatus(), QSqlField::Required);

    QCOMPARE(record.field(3).metaType().id(), int(QMetaType::QDate));
    QCOMPARE(record.field(4).metaType().id(), int(QMetaType::Bool));
    QCOMPARE(record.field(5).metaType().id(), int(QMetaType::Double));
    // This 4 is the digit count of NUMERIC(4,1), unlike the 4 of the ID column, which is a size in
    // bytes.
    QCOMPARE(record.field(5).length(), 4);
    QCOMPARE(record.field(5).precision(), 1);
}

// Unquoted names are converted to upper case before the lookup, as the engine does with unquoted
// identifiers in SQL; quoted names lose their quotes and keep their case.
void tst_IBaseSchema::recordLookup_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("upper case") << "NO_KEY" << QStringList{"V"};
    QTest::newRow("lower case finds the upper-case table") << "no_key" << QStringList{"V"};
    QTest::newRow("quoted name looked up exactly") << "\"MixedCase\"" << QStringList{"lower"};
    // Becomes MIXEDCASE, which does not exist; the table is stored as MixedCase and can be reached
    // only with quotes.
    QTest::newRow("unquoted mixed case is upper-cased") << "MixedCase" << QStringList();
    QTest::newRow("quote inside a quoted name") << "\"O'BRIEN\"" << QStringList{"Q"};
    // The upper-cased name is O'BRIEN, so the apostrophe has to survive the lookup without ending
    // a string in the query.
    QTest::newRow("quote inside an unquoted name") << "o'brien" << QStringList{"Q"};
    // Names reach the query as values, so a quote in them changes nothing in the statement.
    QTest::newRow("injection attempt") << "X' OR '1'='1" << QStringList();
    QTest::newRow("unknown table") << "NOWHERE" << QStringList();
}

// A table that is not found gives a record without fields, hence an empty name list and not an
// error.
void tst_IBaseSchema::recordLookup()
{
    QFETCH(QString, table);
    QFETCH(QStringList, fields);

    const QSqlRecord record = mConnection->db().driver()->record(table);
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    QCOMPARE(names, fields);
}

// Each row lists names that must appear and names that must not, so a filter that lets too much
// through fails just like one that drops something. The type is carried as int because
// combinations such as Tables | Views are not enumerators of their own.
void tst_IBaseSchema::tables_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    const QString table = "ALPHA";
    const QString view = "V_ALPHA";
    const QString system = "RDB$RELATIONS";
    QTest::newRow("tables") << int(QSql::Tables) << QStringList{table, "MixedCase"} << QStringList{view, system};
    QTest::newRow("views") << int(QSql::Views) << QStringList{view} << QStringList{table, system};
    QTest::newRow("system tables") << int(QSql::SystemTables) << QStringList{system} << QStringList{table, view};
    QTest::newRow("system tables and views") << int(QSql::SystemTables | QSql::Views) << QStringList{system, view}
                                             << QStringList{table};
    QTest::newRow("tables and views") << int(QSql::Tables | QSql::Views) << QStringList{table, view}
                                      << QStringList{system};
    QTest::newRow("tables and system tables") << int(QSql::Tables | QSql::SystemTables)
                                              << QStringList{table, system} << QStringList{view};
    QTest::newRow("all") << int(QSql::AllTables) << QStringList{table, view, system} << QStringList();
}

// Checks for membership instead of comparing whole lists: the engine has many more system tables
// than the one named here, and their order is of no interest.
void tst_IBaseSchema::tables()
{
    QFETCH(int, type);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    const QStringList tables = mConnection->db().driver()->tables(QSql::TableType(type));
    for (const QString &name : present)
        QVERIFY2(tables.contains(name), qPrintable(name));
    for (const QString &name : absent)
        QVERIFY2(!tables.contains(name), qPrintable(name));
}

// The guiless variant creates a QCoreApplication, which is enough for the SQL classes and needs no
// display.
QTEST_GUILESS_MAIN(tst_IBaseSchema)
#include "tst_ibase_schema.moc"
