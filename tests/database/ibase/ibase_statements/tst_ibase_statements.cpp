/*
 * Runs the Firebird Qt driver against one embedded database that is created in initTestCase() and
 * shared by the tests. Writes mostly go through mConnection as the user STATEMENTS, and many
 * checks read back through mDatabase, so that a result is judged outside the connection that
 * produced it. Table-driven tests come in pairs: a _data slot lists columns, inputs and expected
 * results, and its partner splices the column name into the SQL and binds the value. init()
 * empties VALS and LOG before each run, which is why the tests can reuse ID 1 and compare
 * whole-table counts.
 */
#include "../common/ibase_test_connection.h"

#include <QtSql/QSqlField>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>

#include <ctime>
#include <limits>

// Prepared statements, parameter binding and result rows of the Firebird driver on a
// throwaway embedded database.
class tst_IBaseStatements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds these three by name. initTestCase() runs once before the tests and
    // cleanupTestCase() once after them, while init() runs before each test function and again
    // before each row of a data-driven one.
    void initTestCase();
    void cleanupTestCase();
    void init();

    // A slot with the suffix _data is not a test itself: it fills the table whose rows are fed one
    // by one to the slot of the same name without the suffix. Renaming one of a pair means
    // renaming the other.
    void failedExecuteKeepsNoTransaction();
    void fetchPastEnd();
    void integerRange_data();
    void integerRange();
    void nullValues_data();
    void nullValues();
    void nullForNotNullColumn();
    void parameterCountMismatch_data();
    void parameterCountMismatch();
    void precisionPolicy_data();
    void precisionPolicy();
    void preparedStatementAcrossTransactions();
    void procedureCall_data();
    void procedureCall();
    void procedureWithoutOutputs();
    void reexecutedSelect();
    void resultRecord();
    void roundTrip_data();
    void roundTrip();
    void rowsAffected();
    void rowsOfEveryType();
    void scaledParameter_data();
    void scaledParameter();
    void statementErrorPosition();
    void text_data();
    void text();
    void timeKeepsMilliseconds();
    void utcTimestampUnchanged();
    void skippedLocalTimestampIsStored();

private:
    // The connection is built from the database object, so it has to go first. Members are
    // destroyed in reverse order of declaration, which gives that order even when
    // cleanupTestCase() has not run.
    std::unique_ptr<TTestDatabase> mDatabase;
    std::unique_ptr<TIBaseConnection> mConnection;
};

namespace {

// Returns the first column of the first row. A failure comes back as a string starting with
// "failed: ", so the caller's comparison breaks and shows the reason in its output. An empty
// result takes the same path, with whatever error text the query has.
QVariant selectOne(const QSqlDatabase &db, const QString &sql,
                   QSql::NumericalPrecisionPolicy policy = QSql::LowPrecisionDouble)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The policy is set before exec(), so that it is in force when the statement is executed and
    // its columns are typed.
    query.setNumericalPrecisionPolicy(policy);
    if (!query.exec(sql) || !query.next())
        return QString(QStringLiteral("failed: ") + query.lastError().text());
    return query.value(0);
}

} // namespace

// Builds the schema through mDatabase and only then opens the connection under test as STATEMENTS.
// A failed check here makes Qt Test skip the test functions, so they may rely on both members
// being set.
void tst_IBaseStatements::initTestCase()
{
    mDatabase = std::make_unique<TTestDatabase>();
    QVERIFY2(mDatabase->isValid(), qPrintable(mDatabase->errorText()));
    // The column types are chosen for how the driver has to carry them. NUMERIC and DECIMAL are
    // scaled integers: V_N41 and V_N42 use 16 bits, V_N92, V_N93 and V_D94 use 32, V_N152, V_N182
    // and V_N184 use 64. The grants are needed because STATEMENTS does not own these objects:
    // P_LOG needs its own right to insert into LOG, and the right to create tables serves
    // rowsAffected().
    const QStringList schema = {
        "CREATE TABLE VALS (ID INTEGER NOT NULL PRIMARY KEY, V_SMALL SMALLINT, V_INT INTEGER, V_BIG BIGINT, "
        "V_FLOAT FLOAT, V_DOUBLE DOUBLE PRECISION, V_N41 NUMERIC(4,1), V_N42 NUMERIC(4,2), V_N92 NUMERIC(9,2), "
        "V_N93 NUMERIC(9,3), V_N152 NUMERIC(15,2), V_N182 NUMERIC(18,2), V_N184 NUMERIC(18,4), V_D94 DECIMAL(9,4), "
        "V_DATE DATE, V_TIME TIME, V_TS TIMESTAMP, V_CHAR CHAR(5), V_VARCHAR VARCHAR(20), "
        "V_OCT_CHAR CHAR(5) CHARACTER SET OCTETS, V_OCT_VAR VARCHAR(5) CHARACTER SET OCTETS, V_BOOL BOOLEAN, "
        "V_TS_UTC TIMESTAMP)",
        "CREATE TABLE LOG (V INTEGER)",
        "GRANT ALL ON VALS TO PUBLIC",
        "GRANT ALL ON LOG TO PUBLIC",
        "CREATE PROCEDURE P_ADD (A INTEGER, B INTEGER) RETURNS (S INTEGER, P INTEGER) AS "
        "BEGIN S = A + B; P = A * B; END",
        "CREATE PROCEDURE P_LOG (A INTEGER) AS BEGIN INSERT INTO LOG VALUES (:A); END",
        "GRANT EXECUTE ON PROCEDURE P_ADD TO PUBLIC",
        "GRANT EXECUTE ON PROCEDURE P_LOG TO PUBLIC",
        "GRANT INSERT ON LOG TO PROCEDURE P_LOG",
        "GRANT CREATE TABLE TO STATEMENTS",
    };
    // The statements run in list order, since the grants name tables and procedures created
    // further up. The failing SQL is put in front of the engine's message, because the message
    // alone would not tell which entry broke.
    for (const QString &sql : schema) {
        QString error;
        QVERIFY2(mDatabase->execute(sql, &error), qPrintable(sql + ": " + error));
    }
    mConnection = std::make_unique<TIBaseConnection>(*mDatabase, QStringLiteral("STATEMENTS"));
    QVERIFY2(mConnection->open(), qPrintable(mConnection->db().lastError().text()));
}

void tst_IBaseStatements::cleanupTestCase()
{
    // The connection is released before the database it was opened on.
    mConnection.reset();
    mDatabase.reset();
}

// An empty string from exec() means success, so comparing with QString() prints the error text
// when a delete fails. Only VALS and LOG are emptied: a table created by a test stays until the
// database is gone.
void tst_IBaseStatements::init()
{
    QCOMPARE(mConnection->exec("DELETE FROM VALS"), QString());
    QCOMPARE(mConnection->exec("DELETE FROM LOG"), QString());
}

// Outside a driver transaction the statement runs in one of its own, and that one must be ended on
// failure too. A leftover would hold its locks and snapshot for as long as the connection lives.
void tst_IBaseStatements::failedExecuteKeepsNoTransaction()
{
    QSqlQuery query(mConnection->db());
    QVERIFY(query.prepare("INSERT INTO VALS (ID) VALUES (?)"));
    query.addBindValue(1);
    QVERIFY(query.exec());
    // Bound values survive an execution, so this call sends the key 1 a second time without
    // binding again.
    QVERIFY(!query.exec()); // the same key again
    QCOMPARE(query.lastError().nativeErrorCode(), QStringLiteral("335544665"));
    // The monitoring tables list live transactions of all attachments, so the count is narrowed to
    // those of the user STATEMENTS. Zero means that neither the successful insert nor the failed
    // one left a transaction open.
    QCOMPARE(mDatabase->selectValue("SELECT COUNT(*) FROM MON$TRANSACTIONS t JOIN MON$ATTACHMENTS a ON "
                                    "a.MON$ATTACHMENT_ID = t.MON$ATTACHMENT_ID WHERE a.MON$USER = 'STATEMENTS'")
                 .toInt(),
             0);
    // The next execution starts afresh.
    query.bindValue(0, 2);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    // Two rows: key 1 from the first execution and key 2 from the last. The refused duplicate
    // added nothing.
    QCOMPARE(mDatabase->selectValue("SELECT COUNT(*) FROM VALS").toInt(), 2);
}

// Running off the end is a normal outcome and not an error: next() returns false, the position
// becomes AfterLastRow and lastError() stays empty, also when next() is called again.
void tst_IBaseStatements::fetchPastEnd()
{
    QCOMPARE(mConnection->exec("INSERT INTO VALS (ID) VALUES (1)"), QString());
    QSqlQuery query(mConnection->db());
    QVERIFY(query.exec("SELECT ID FROM VALS"));
    QVERIFY(query.next());
    QVERIFY(!query.next());
    QCOMPARE(query.at(), int(QSql::AfterLastRow));
    QVERIFY(!query.lastError().isValid());
    QVERIFY(!query.next());
    // The row is still there for a scrollable query.
    QVERIFY(query.first());
    // The query was not set to forward only, so a row that was fetched once can be visited again
    // after the end was reached.
    QCOMPARE(query.value(0).toInt(), 1);
}

// Each numeric column is tried at or just past the limits of the integer that stores it. Rows with
// accepted set to false leave stored empty, because integerRange() returns before looking at it.
void tst_IBaseStatements::integerRange_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stored");

    QTest::newRow("smallint max") << "V_SMALL" << QVariant(32767) << true << "32767";
    QTest::newRow("smallint min") << "V_SMALL" << QVariant(-32768) << true << "-32768";
    // Cut to 16 bits this would store 4464.
    QTest::newRow("smallint 70000") << "V_SMALL" << QVariant(70000) << false << "";
    // One below the 16-bit minimum of -32768.
    QTest::newRow("smallint -32769") << "V_SMALL" << QVariant(-32769) << false << "";
    // 3,000,000,000 is above the 32-bit maximum of 2,147,483,647, though it fits the 64-bit
    // variant it arrives in.
    QTest::newRow("integer 3e9") << "V_INT" << QVariant(qlonglong(3000000000LL)) << false << "";
    // Text is converted when it holds a number, and blanks around it are tolerated.
    QTest::newRow("integer from text") << "V_INT" << QVariant(QStringLiteral(" 123 ")) << true << "123";
    QTest::newRow("integer from not a number") << "V_INT" << QVariant(QStringLiteral("abc")) << false << "";
    // A fraction is rounded and not cut: floor(2.5 + 0.5) is 3.
    QTest::newRow("integer from double") << "V_INT" << QVariant(2.5) << true << "3";
    QTest::newRow("integer from bool") << "V_INT" << QVariant(true) << true << "1";
    QTest::newRow("bigint max") << "V_BIG" << QVariant(std::numeric_limits<qlonglong>::max()) << true
                                << "9223372036854775807";
    // 1e19 lies above the 64-bit maximum of about 9.22e18. The check has to come before the
    // conversion, since casting an out-of-range double to an integer is undefined behaviour in
    // C++.
    QTest::newRow("bigint from 1e19") << "V_BIG" << QVariant(1e19) << false << "";
    // The largest unsigned value has all 64 bits set, so taken over bit for bit it would be stored
    // as -1.
    QTest::newRow("bigint from huge unsigned") << "V_BIG" << QVariant(std::numeric_limits<qulonglong>::max()) << false
                                               << "";
    // NUMERIC(4,2) is kept in 16 bits: 327.67 fits, 400 does not.
    QTest::newRow("numeric(4,2) 327.67") << "V_N42" << QVariant(327.67) << true << "327.67";
    // The range applies to the scaled integer: 400 becomes 40000, above 32767, while 327.67 in the
    // row before becomes exactly 32767.
    QTest::newRow("numeric(4,2) 400") << "V_N42" << QVariant(400) << false << "";
    // 30000000.00 becomes 3,000,000,000 once scaled by 100, which no longer fits the 32 bits of a
    // NUMERIC(9,2).
    QTest::newRow("numeric(9,2) from text too large") << "V_N92" << QVariant(QStringLiteral("30000000.00")) << false
                                                      << "";
}

void tst_IBaseStatements::integerRange()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);

    QSqlQuery query(mConnection->db());
    // An identifier cannot be a parameter, so the column name is put into the SQL text and only
    // the value is bound.
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO VALS (ID, %1) VALUES (1, ?)").arg(column)));
    query.addBindValue(value);
    QCOMPARE(query.exec(), accepted);
    // The driver itself refuses the value, as its own message in driverText() shows. Parameters
    // are counted from 1 there, while bindValue() counts from 0. The empty table confirms that no
    // shortened value was stored.
    if (!accepted) {
        QCOMPARE(query.lastError().type(), QSqlError::StatementError);
        QCOMPARE(query.lastError().driverText(), QStringLiteral("Value of parameter 1 is out of range or not a number"));
        QCOMPARE(mDatabase->selectValue("SELECT COUNT(*) FROM VALS").toInt(), 0);
        return;
    }
    // High precision returns scaled columns as exact text, so one string comparison serves plain
    // integers and NUMERIC columns without passing through a double.
    QCOMPARE(selectOne(mConnection->db(), QStringLiteral("SELECT %1 FROM VALS").arg(column), QSql::HighPrecision)
                 .toString(),
             stored);
}

// A null reaches the driver in several shapes: an empty QVariant, a null variant that carries a
// type, or a variant holding a null QString, QDate or QDateTime. Each has to be stored as NULL.
// The type column gives the type a null must still report when it is read back.
void tst_IBaseStatements::nullValues_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QVariant>("null");
    QTest::addColumn<int>("policy");
    QTest::addColumn<int>("type");

    const int lowDouble = QSql::LowPrecisionDouble;
    QTest::newRow("integer") << "V_INT" << "7" << QVariant(QMetaType::fromType<int>()) << lowDouble
                             << int(QMetaType::Int);
    QTest::newRow("bigint") << "V_BIG" << "7" << QVariant() << lowDouble << int(QMetaType::LongLong);
    QTest::newRow("text") << "V_VARCHAR" << "'x'" << QVariant(QString()) << lowDouble << int(QMetaType::QString);
    QTest::newRow("date") << "V_DATE" << "'2024-01-01'" << QVariant(QDate()) << lowDouble << int(QMetaType::QDate);
    QTest::newRow("timestamp") << "V_TS" << "'2024-01-01'" << QVariant(QDateTime()) << lowDouble
                               << int(QMetaType::QDateTime);
    QTest::newRow("boolean") << "V_BOOL" << "TRUE" << QVariant() << lowDouble << int(QMetaType::Bool);
    // A null scaled value is typed the way the policy types the column's values.
    QTest::newRow("numeric, double") << "V_N92" << "7" << QVariant() << lowDouble << int(QMetaType::Double);
    QTest::newRow("numeric, high precision") << "V_N92" << "7" << QVariant() << int(QSql::HighPrecision)
                                             << int(QMetaType::QString);
    QTest::newRow("numeric, int32") << "V_N92" << "7" << QVariant() << int(QSql::LowPrecisionInt32)
                                    << int(QMetaType::Int);
    QTest::newRow("numeric, int64") << "V_N152" << "7" << QVariant() << int(QSql::LowPrecisionInt64)
                                    << int(QMetaType::LongLong);
}

// The row starts with a real value and the parameter then replaces it with NULL. Inserting the
// null directly would prove less, since a column left out of the insert is NULL anyway.
void tst_IBaseStatements::nullValues()
{
    QFETCH(QString, column);
    QFETCH(QString, literal);
    QFETCH(QVariant, null);
    QFETCH(int, policy);
    QFETCH(int, type);

    QCOMPARE(mConnection->exec(QStringLiteral("INSERT INTO VALS (ID, %1) VALUES (1, %2)").arg(column, literal)),
             QString());
    QSqlQuery query(mConnection->db());
    QVERIFY(query.prepare(QStringLiteral("UPDATE VALS SET %1 = ? WHERE ID = 1").arg(column)));
    query.addBindValue(null);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));

    query.setNumericalPrecisionPolicy(QSql::NumericalPrecisionPolicy(policy));
    QVERIFY(query.exec(QStringLiteral("SELECT %1 FROM VALS").arg(column)));
    QVERIFY(query.next());
    QVERIFY(query.isNull(0));
    // A null result still carries the type of its column, so code that looks at typeId() sees the
    // same type whether or not the row has a value.
    QCOMPARE(query.value(0).typeId(), type);
}

// The substitution happens in the driver and is announced by a warning only: exec() succeeds and
// the row gets the key 0. Two such inserts would therefore collide on the primary key.
void tst_IBaseStatements::nullForNotNullColumn()
{
    // The parameter of a NOT NULL column cannot carry a null: it sends zero instead.
    QSqlQuery query(mConnection->db());
    QVERIFY(query.prepare("INSERT INTO VALS (ID) VALUES (?)"));
    query.addBindValue(QVariant());
    // The expected message has to be registered before the call that emits it. The test fails if
    // the warning does not appear, so this line is also a check. The brackets are escaped because
    // the text is a regular expression.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Null value replaced by default \\(zero\\)")));
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QCOMPARE(mDatabase->selectValue("SELECT ID FROM VALS"), QVariant(0));
}

void tst_IBaseStatements::parameterCountMismatch_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::newRow("fewer") << QVariantList{1};
    QTest::newRow("more") << QVariantList{1, 2, 3};
}

// A wrong number of values is noticed before anything is sent. The caller learns of it from the
// false result and the warning, while lastError() stays empty.
void tst_IBaseStatements::parameterCountMismatch()
{
    QFETCH(QVariantList, values);

    QSqlQuery query(mConnection->db());
    QVERIFY(query.prepare("INSERT INTO VALS (ID, V_INT) VALUES (?, ?)"));
    for (const QVariant &value : values)
        query.addBindValue(value);
    // The blank before the comma belongs to the driver's message and must stay for the pattern to
    // match. The count filled in is 1 or 3, depending on the row.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Parameter mismatch, expected 2 , got %1")
                                                              .arg(values.size())));
    QVERIFY(!query.exec());
    QVERIFY(!query.lastError().isValid());
    QCOMPARE(mDatabase->selectValue("SELECT COUNT(*) FROM VALS").toInt(), 0);
}

// The policy decides the type in which a scaled column is delivered: text for high precision,
// otherwise double, int or qlonglong. The expected variant therefore fixes the type as well as the
// value.
void tst_IBaseStatements::precisionPolicy_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("literal");
    QTest::addColumn<int>("policy");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("high precision") << "V_N92" << "123.45" << int(QSql::HighPrecision)
                                    << QVariant(QStringLiteral("123.45"));
    QTest::newRow("double") << "V_N92" << "123.45" << int(QSql::LowPrecisionDouble) << QVariant(123.45);
    QTest::newRow("int32") << "V_N92" << "123.45" << int(QSql::LowPrecisionInt32) << QVariant(123);
    QTest::newRow("int64") << "V_N92" << "123.45" << int(QSql::LowPrecisionInt64) << QVariant(qlonglong(123));
    // -123.99 is held as -12399. Integer division by 100 gives -123, where rounding down would
    // give -124.
    QTest::newRow("int32 truncates toward zero") << "V_N92" << "-123.99" << int(QSql::LowPrecisionInt32)
                                                 << QVariant(-123);
    // -0.005 is held as -5 with three decimals. Its whole part is 0 and has no sign, so the minus
    // must be taken from the stored number, and the zeros after the point have to be filled in.
    QTest::newRow("small negative, high precision") << "V_N93" << "-0.005" << int(QSql::HighPrecision)
                                                    << QVariant(QStringLiteral("-0.005"));
    QTest::newRow("small positive, high precision") << "V_N93" << "0.005" << int(QSql::HighPrecision)
                                                    << QVariant(QStringLiteral("0.005"));
    QTest::newRow("smallint scale, high precision") << "V_N41" << "-12.3" << int(QSql::HighPrecision)
                                                    << QVariant(QStringLiteral("-12.3"));
    QTest::newRow("decimal(9,4) double") << "V_D94" << "12345.6789" << int(QSql::LowPrecisionDouble)
                                         << QVariant(12345.6789);
    // Scaled by 100 this is 9223372036854775807, the largest 64-bit integer. A detour through
    // double would lose the last digits.
    QTest::newRow("numeric(18,2) largest, high precision")
        << "V_N182" << "92233720368547758.07" << int(QSql::HighPrecision)
        << QVariant(QStringLiteral("92233720368547758.07"));
    // Scaled by 10000 this is the smallest 64-bit integer. It has no positive counterpart in 64
    // bits, so forming the text by negating it first would overflow.
    QTest::newRow("numeric(18,4) smallest, high precision")
        << "V_N184" << "-922337203685477.5808" << int(QSql::HighPrecision)
        << QVariant(QStringLiteral("-922337203685477.5808"));
    QTest::newRow("numeric(15,2) double") << "V_N152" << "1234567890123.45" << int(QSql::LowPrecisionDouble)
                                          << QVariant(1234567890123.45);
    // Policies change only scaled columns.
    QTest::newRow("integer, high precision") << "V_INT" << "42" << int(QSql::HighPrecision) << QVariant(42);
    // The value exceeds 32 bits, yet it comes back whole: a BIGINT without a scale stays qlonglong
    // even under the int32 policy.
    QTest::newRow("bigint, int32") << "V_BIG" << "5000000000" << int(QSql::LowPrecisionInt32)
                                   << QVariant(qlonglong(5000000000LL));
}

void tst_IBaseStatements::precisionPolicy()
{
    QFETCH(QString, column);
    QFETCH(QString, literal);
    QFETCH(int, policy);
    QFETCH(QVariant, expected);

    QCOMPARE(mConnection->exec(QStringLiteral("INSERT INTO VALS (ID, %1) VALUES (1, %2)").arg(column, literal)),
             QString());
    const QVariant value = selectOne(mConnection->db(), QStringLiteral("SELECT %1 FROM VALS").arg(column),
                                     QSql::NumericalPrecisionPolicy(policy));
    // The types are compared first, because QVariant treats numbers of different types as equal
    // when their values match: int 123 equals qlonglong 123.
    QCOMPARE(value.typeId(), expected.typeId());
    QCOMPARE(value, expected);
}

// One statement is prepared once and executed in three settings: in a transaction that is rolled
// back, in one that is committed, and with none open. The keys 1, 2 and 3 mark the settings, so
// the list "2,3" at the end shows that only the rollback removed its row.
void tst_IBaseStatements::preparedStatementAcrossTransactions()
{
    QSqlDatabase db = mConnection->db();
    QSqlQuery query(db);
    QVERIFY(query.prepare("INSERT INTO VALS (ID) VALUES (?)"));

    // Statements join the driver's transaction...
    QVERIFY(db.transaction());
    query.addBindValue(1);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(db.rollback());
    QCOMPARE(mDatabase->selectValue("SELECT COUNT(*) FROM VALS").toInt(), 0);

    // ...and the next one, not the one that has ended.
    QVERIFY(db.transaction());
    query.bindValue(0, 2);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(db.commit());

    // Outside a driver transaction the statement commits on its own.
    query.bindValue(0, 3);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    // LIST() yields a text blob, hence the cast to VARCHAR. The inner query sorts the keys so that
    // the joined text is predictable.
    QCOMPARE(mDatabase->selectValue("SELECT CAST(LIST(ID) AS VARCHAR(50)) FROM (SELECT ID FROM VALS ORDER BY ID)").toString(),
             QStringLiteral("2,3"));
}

void tst_IBaseStatements::procedureCall_data()
{
    QTest::addColumn<bool>("forwardOnly");
    QTest::newRow("scrollable") << false;
    QTest::newRow("forward only") << true;
}

// EXECUTE PROCEDURE hands back its outputs as one row, which the driver presents as a select:
// next() succeeds once and then returns false. It is run scrollable and forward only, since the
// single row must be delivered just once either way.
void tst_IBaseStatements::procedureCall()
{
    QFETCH(bool, forwardOnly);

    QSqlQuery query(mConnection->db());
    query.setForwardOnly(forwardOnly);
    QVERIFY(query.prepare("EXECUTE PROCEDURE P_ADD(?, ?)"));
    query.addBindValue(6);
    query.addBindValue(7);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(query.isSelect());
    QVERIFY(query.next());
    // P_ADD returns the sum and the product: 6 + 7 = 13 and 6 * 7 = 42.
    QCOMPARE(query.value(0), QVariant(13));
    QCOMPARE(query.value(1), QVariant(42));
    QVERIFY(!query.next());

    // Executing again delivers the new row.
    query.bindValue(0, 2);
    QVERIFY(query.exec());
    QVERIFY(query.next());
    // Only the first parameter was bound again and the 7 is kept, so the sum is 2 + 7 = 9.
    QCOMPARE(query.value(0), QVariant(9));
    QVERIFY(!query.next());
}

// Without output parameters there is no row and no column to describe, so next() fails and the
// record is empty even though the call did its work.
void tst_IBaseStatements::procedureWithoutOutputs()
{
    QSqlQuery query(mConnection->db());
    QVERIFY(query.exec("EXECUTE PROCEDURE P_LOG(5)"));
    QVERIFY(!query.next());
    QVERIFY(query.record().isEmpty());
    // With nothing to fetch the call is committed at once.
    QCOMPARE(mDatabase->selectValue("SELECT V FROM LOG").toInt(), 5);
}

// Covers what happens to the open cursor of a prepared select when it is executed again: partly
// read, read to the end, and after an execution that was refused. Forward-only mode keeps rows
// from being buffered for going back.
void tst_IBaseStatements::reexecutedSelect()
{
    // Fills VALS with the keys 1, 2 and 3. RDB$RELATIONS is a system table that serves merely as a
    // source with at least three rows.
    QCOMPARE(mConnection->exec("INSERT INTO VALS (ID) SELECT FIRST 3 ROW_NUMBER() OVER () FROM RDB$RELATIONS"),
             QString());
    QSqlQuery query(mConnection->db());
    query.setForwardOnly(true);
    QVERIFY(query.prepare("SELECT ID FROM VALS WHERE ID >= ? ORDER BY ID"));
    // Reads from the current position to the end, so rows left over from an earlier cursor would
    // turn up in the list.
    auto rows = [&query] {
        QList<int> ids;
        while (query.next())
            ids << query.value(0).toInt();
        return ids;
    };

    // Executed again while its cursor still has rows, and after it was read to the end.
    query.addBindValue(2);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    // Only key 2 is read here and key 3 is still waiting. The next execution must drop that
    // cursor, or the list would begin with the leftover 3 instead of 1, 2, 3.
    QVERIFY(query.next());
    query.bindValue(0, 1);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QCOMPARE(rows(), QList<int>({1, 2, 3}));
    query.bindValue(0, 3);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QCOMPARE(rows(), QList<int>({3}));

    // An execution refused before it reached the engine leaves the open cursor to the next one.
    query.bindValue(0, 1);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    // The cursor is left open after key 1. The text bound next cannot be converted for the integer
    // parameter, so exec() fails in the driver with the cursor still in place, and the following
    // execution has to cope with it.
    QVERIFY(query.next());
    query.bindValue(0, QStringLiteral("not a number"));
    QVERIFY(!query.exec());
    query.bindValue(0, 2);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QCOMPARE(rows(), QList<int>({2, 3}));
}

// The table is empty at this point, so the column descriptions come from the statement and not
// from fetched rows.
void tst_IBaseStatements::resultRecord()
{
    QSqlQuery query(mConnection->db());
    QVERIFY(query.exec("SELECT ID, V_N92 AS AMOUNT, V_VARCHAR, V_SMALL FROM VALS"));
    const QSqlRecord record = query.record();
    QCOMPARE(record.count(), 4);

    QCOMPARE(record.field(0).name(), QStringLiteral("ID"));
    QCOMPARE(record.field(0).tableName(), QStringLiteral("VALS"));
    QCOMPARE(record.field(0).metaType().id(), int(QMetaType::Int));
    QCOMPARE(record.field(0).requiredStatus(), QSqlField::Required);
    // The length is counted in bytes: an INTEGER takes 4.
    QCOMPARE(record.field(0).length(), 4);

    // The name is the alias from the query. The precision of a scaled column is its number of
    // decimals, 2 for NUMERIC(9,2), and its type follows the double policy that a query has by
    // default.
    QCOMPARE(record.field(1).name(), QStringLiteral("AMOUNT"));
    QCOMPARE(record.field(1).metaType().id(), int(QMetaType::Double));
    QCOMPARE(record.field(1).precision(), 2);
    QCOMPARE(record.field(1).requiredStatus(), QSqlField::Optional);

    QCOMPARE(record.field(2).metaType().id(), int(QMetaType::QString));
    QCOMPARE(record.field(2).length(), 80); // 20 characters of up to 4 UTF-8 bytes
    QCOMPARE(record.field(3).metaType().id(), int(QMetaType::Int));
    QCOMPARE(record.field(3).typeID(), 501); // SMALLINT, nullable
}

// Most values are chosen to break if a conversion is slightly off: the ends of a range, a leap
// day, multi-byte text. The expected column is separate because the type read back can differ from
// the type bound, as for numeric(18,4), which is bound as text and read as double.
void tst_IBaseStatements::roundTrip_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");

    // 45 milliseconds has a leading zero in the fraction: .045 and not .45.
    const QDateTime timestamp(QDate(2024, 3, 5), QTime(9, 7, 2, 45));
    QTest::newRow("smallint") << "V_SMALL" << QVariant(-1234) << QVariant(-1234);
    QTest::newRow("integer") << "V_INT" << QVariant(std::numeric_limits<int>::min())
                             << QVariant(std::numeric_limits<int>::min());
    QTest::newRow("bigint") << "V_BIG" << QVariant(qlonglong(-9000000000000000000LL))
                            << QVariant(qlonglong(-9000000000000000000LL));
    // 1.5 has an exact binary form, so it survives the 32-bit FLOAT column. A value such as 0.1
    // would come back as a slightly different double.
    QTest::newRow("float") << "V_FLOAT" << QVariant(1.5) << QVariant(1.5);
    QTest::newRow("double") << "V_DOUBLE" << QVariant(3.141592653589793) << QVariant(3.141592653589793);
    QTest::newRow("numeric(4,1)") << "V_N41" << QVariant(-123.4) << QVariant(-123.4);
    QTest::newRow("numeric(9,2)") << "V_N92" << QVariant(1234567.89) << QVariant(1234567.89);
    QTest::newRow("numeric(15,2)") << "V_N152" << QVariant(-1234567890123.45) << QVariant(-1234567890123.45);
    QTest::newRow("numeric(18,4)") << "V_N184" << QVariant(QStringLiteral("123456789012.3456"))
                                   << QVariant(123456789012.3456);
    QTest::newRow("date") << "V_DATE" << QVariant(QDate(2024, 2, 29)) << QVariant(QDate(2024, 2, 29));
    // Firebird counts days from 17 November 1858, so this date is a negative number in the
    // database.
    QTest::newRow("date before 1858") << "V_DATE" << QVariant(QDate(1700, 1, 1)) << QVariant(QDate(1700, 1, 1));
    QTest::newRow("time") << "V_TIME" << QVariant(QTime(23, 59, 59, 999)) << QVariant(QTime(23, 59, 59, 999));
    QTest::newRow("timestamp") << "V_TS" << QVariant(timestamp) << QVariant(timestamp);
    QTest::newRow("varchar") << "V_VARCHAR" << QVariant(QStringLiteral("Grüße, 音楽 ♫"))
                             << QVariant(QStringLiteral("Grüße, 音楽 ♫"));
    QTest::newRow("boolean true") << "V_BOOL" << QVariant(true) << QVariant(true);
    QTest::newRow("boolean false") << "V_BOOL" << QVariant(false) << QVariant(false);
}

// Binds by name, where the other tests bind by position with question marks. The value is read
// back under the double policy, the default of selectOne().
void tst_IBaseStatements::roundTrip()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);

    QSqlQuery query(mConnection->db());
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO VALS (ID, %1) VALUES (:ID, :V)").arg(column)));
    query.bindValue(":ID", 1);
    query.bindValue(":V", value);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));

    const QVariant read = selectOne(mConnection->db(), QStringLiteral("SELECT %1 FROM VALS").arg(column));
    QCOMPARE(read.typeId(), expected.typeId());
    QCOMPARE(read, expected);
}

// Follows the count through each kind of statement. After the inserts V_INT is 1, 1, 2 for the
// keys 1, 2, 3, so the update touches three rows and the delete two, which leaves key 3.
void tst_IBaseStatements::rowsAffected()
{
    QSqlQuery query(mConnection->db());
    QVERIFY(query.exec("INSERT INTO VALS (ID, V_INT) VALUES (1, 1)"));
    QCOMPARE(query.numRowsAffected(), 1);
    QVERIFY(query.exec("INSERT INTO VALS (ID, V_INT) SELECT 2, 1 FROM RDB$DATABASE UNION ALL SELECT 3, 2 FROM "
                       "RDB$DATABASE"));
    QCOMPARE(query.numRowsAffected(), 2);
    QVERIFY(query.exec("UPDATE VALS SET V_SMALL = 1"));
    QCOMPARE(query.numRowsAffected(), 3);
    QVERIFY(query.exec("DELETE FROM VALS WHERE V_INT = 1"));
    QCOMPARE(query.numRowsAffected(), 2);
    // A statement with returned values counts as a procedure call.
    QVERIFY(query.exec("INSERT INTO VALS (ID) VALUES (4) RETURNING ID"));
    QVERIFY(query.next());
    QCOMPARE(query.numRowsAffected(), 1);
    // -1 is Qt's answer for a size that is not known. The returned row has to be fetched, not
    // counted.
    QCOMPARE(query.size(), -1);

    // A schema change has no row count, so the driver warns and returns -1. init() does not drop
    // this table, so the statement can succeed only once per database: giving this test data rows
    // would make the second one fail.
    QVERIFY(query.exec("CREATE TABLE ROWS_DDL (ID INTEGER)"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("numRowsAffected: Unknown statement type")));
    QCOMPARE(query.numRowsAffected(), -1);
}

void tst_IBaseStatements::rowsOfEveryType()
{
    // Every column of a row travels in one buffer: each value, its null indicator and a text's
    // length must land in its own place, row after row, whatever the row before held.
    const QStringList columns = {"V_SMALL", "V_INT",  "V_BIG",     "V_FLOAT",   "V_DOUBLE", "V_N41",
                                 "V_N92",   "V_N152", "V_DATE",    "V_TIME",    "V_TS",     "V_OCT_CHAR",
                                 "V_VARCHAR", "V_OCT_VAR", "V_BOOL"};
    // The values are matched to columns by position, so a column added above needs an entry here
    // and in the third row. The VARCHAR value is exactly 20 characters long but 28 bytes in UTF-8,
    // which fills the column in characters while its byte length differs.
    const QList<QVariant> first = {QVariant(-2),
                                   QVariant(70000),
                                   QVariant(qlonglong(-9000000000000000000LL)),
                                   QVariant(1.5),
                                   QVariant(2.25),
                                   QVariant(-123.4),
                                   QVariant(1234567.89),
                                   QVariant(-1234567890123.45),
                                   QVariant(QDate(2024, 2, 29)),
                                   QVariant(QTime(23, 59, 59, 999)),
                                   QVariant(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2, 45))),
                                   QVariant(QStringLiteral("chars")),
                                   QVariant(QStringLiteral("Grüße, 音楽 ♫ and more")),
                                   QVariant(QStringLiteral("octet")),
                                   QVariant(true)};
    // The texts are shorter than those of the first row, so characters left in the buffer would
    // show up behind them. The CHAR value is written with its padding, because a CHAR(5) comes
    // back at full width.
    const QList<QVariant> third = {QVariant(3),
                                   QVariant(-1),
                                   QVariant(qlonglong(5)),
                                   QVariant(-0.5),
                                   QVariant(-7.125),
                                   QVariant(0.1),
                                   QVariant(-0.01),
                                   QVariant(42.0),
                                   QVariant(QDate(1700, 1, 1)),
                                   QVariant(QTime(0, 0, 0, 1)),
                                   QVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))),
                                   QVariant(QStringLiteral("c    ")),
                                   QVariant(QStringLiteral("z")),
                                   QVariant(QStringLiteral("o")),
                                   QVariant(false)};
    // Two null rows in a row: a null is typed by its column also where the row before was null.
    const QList<QList<QVariant>> rows = {first, QList<QVariant>(columns.size()), QList<QVariant>(columns.size()),
                                         third};

    // One prepared insert serves all four rows, which also takes the parameters from values to
    // nulls, to nulls again and back to values.
    QSqlQuery insert(mConnection->db());
    // The first question mark is for ID, and one more follows for each of the 15 columns, 16 in
    // all.
    QVERIFY(insert.prepare(QStringLiteral("INSERT INTO VALS (ID, %1) VALUES (?%2)")
                               .arg(columns.join(", "), QStringLiteral(", ?").repeated(columns.size()))));
    for (int row = 0; row < rows.size(); ++row) {
        // Positional binding starts again at the first parameter after an execution, so each pass
        // replaces the former values. The loop index becomes the key, and sorting by ID later
        // returns the rows in this order.
        insert.addBindValue(row);
        for (const QVariant &value : rows.at(row))
            insert.addBindValue(value);
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
    }

    QSqlQuery select(mConnection->db());
    select.setForwardOnly(true);
    QVERIFY(select.exec(QStringLiteral("SELECT %1 FROM VALS ORDER BY ID").arg(columns.join(", "))));
    for (int row = 0; row < rows.size(); ++row) {
        QVERIFY(select.next());
        for (int i = 0; i < columns.size(); ++i) {
            // Null rows have no type of their own in the list, so the first row supplies the type
            // its column must report.
            const QVariant expected = rows.at(row).at(i);
            QCOMPARE(select.isNull(i), expected.isNull());
            if (!expected.isNull())
                QCOMPARE(select.value(i), expected);
            else
                QCOMPARE(select.value(i).metaType(), first.at(i).metaType());
        }
    }
    // A fifth row would mean that the end of the cursor was missed.
    QVERIFY(!select.next());
}

// The stored text shows how many decimals the column keeps, so trailing zeros count: 5 in a
// NUMERIC(9,2) is read back as 5.00.
void tst_IBaseStatements::scaledParameter_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored");

    // floor(x * 100 + 0.5): halves go up, also for negative values.
    QTest::newRow("2.125 double") << "V_N92" << QVariant(2.125) << "2.13";
    // -2.125 * 100 + 0.5 is -212, and its floor is -212, hence -2.12. Rounding halves away from
    // zero would give -2.13. The number 2.125 has an exact binary form, so the half is a true
    // half.
    QTest::newRow("-2.125 double") << "V_N92" << QVariant(-2.125) << "-2.12";
    QTest::newRow("2.125 text") << "V_N92" << QVariant(QStringLiteral("2.125")) << "2.13";
    QTest::newRow("-2.125 text") << "V_N92" << QVariant(QStringLiteral("-2.125")) << "-2.12";
    // Just past the half: -212.51 + 0.5 is -212.01, whose floor is -213.
    QTest::newRow("-2.1251 text") << "V_N92" << QVariant(QStringLiteral("-2.1251")) << "-2.13";
    QTest::newRow("text with exponent") << "V_N92" << QVariant(QStringLiteral("1.5e2")) << "150.00";
    QTest::newRow("text with spaces") << "V_N92" << QVariant(QStringLiteral(" 3.14159 ")) << "3.14";
    QTest::newRow("qlonglong") << "V_N92" << QVariant(qlonglong(5)) << "5.00";
    QTest::newRow("int negative") << "V_N41" << QVariant(-12) << "-12.0";
    // Scaled by 10 this is -32768, the lowest value that 16 bits can hold.
    QTest::newRow("smallint scale") << "V_N41" << QVariant(QStringLiteral("-3276.8")) << "-3276.8";
    // Beyond the 15 to 17 digits a double holds, text and integers stay exact.
    QTest::newRow("18 digits from text") << "V_N182" << QVariant(QStringLiteral("12345678901234567.89"))
                                         << "12345678901234567.89";
    // Scaled by 10000 this is 9223372036854770000, just below the 64-bit maximum of
    // 9223372036854775807.
    QTest::newRow("18 digits from qlonglong") << "V_N184" << QVariant(qlonglong(922337203685477LL))
                                              << "922337203685477.0000";
    // -0.00005 * 10000 is -0.5, and the floor of -0.5 + 0.5 is 0. The result is plain zero, so no
    // minus sign may appear.
    QTest::newRow("decimal(9,4)") << "V_D94" << QVariant(QStringLiteral("-0.00005")) << "0.0000";
}

void tst_IBaseStatements::scaledParameter()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, stored);

    QSqlQuery query(mConnection->db());
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO VALS (ID, %1) VALUES (1, ?)").arg(column)));
    query.addBindValue(value);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    // Read as exact text, so that rounding done while storing is not mixed with rounding done
    // while reading.
    QCOMPARE(selectOne(mConnection->db(), QStringLiteral("SELECT %1 FROM VALS").arg(column), QSql::HighPrecision)
                 .toString(),
             stored);
}

void tst_IBaseStatements::statementErrorPosition()
{
    QSqlQuery query(mConnection->db());
    QVERIFY(!query.prepare("SELECT ID\nFROM VALS WHERE NOPE = 1"));
    const QSqlError error = query.lastError();
    QCOMPARE(error.type(), QSqlError::StatementError);
    QCOMPARE(error.driverText(), QStringLiteral("Could not prepare statement"));
    QCOMPARE(error.nativeErrorCode(), QStringLiteral("335544569"));
    QVERIFY2(error.databaseText().contains(QStringLiteral("NOPE - At line 2, column 17")),
             qPrintable(error.databaseText()));
    // After a failed prepare() there is no statement to run, so exec() has to fail as well.
    QVERIFY(!query.exec());
}

// The OCTETS columns count bytes, so the limit here is 5 bytes of UTF-8 and not 5 characters.
void tst_IBaseStatements::text_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("read");

    // A value longer than the parameter is cut at its byte length, never inside a character.
    QTest::newRow("varchar cut") << "V_OCT_VAR" << "abcdefgh"
                                 << "abcde";
    QTest::newRow("varchar cut at character") << "V_OCT_VAR" << QStringLiteral("abcdé") << "abcd";
    // The text takes 2 + 3 + 3 = 8 bytes. The first 5 end exactly behind the first three-byte
    // character, so that one is kept whole. In the row before, the last character covers bytes 5
    // and 6, so the cut moves back to 4.
    QTest::newRow("varchar three-byte character") << "V_OCT_VAR" << QStringLiteral("ab音楽") << QStringLiteral("ab音");
    QTest::newRow("char padded") << "V_OCT_CHAR"
                                 << "ab"
                                 << "ab   ";
    // The cut leaves 4 bytes, and the fifth is filled with a blank as for any shorter CHAR value.
    QTest::newRow("char cut at character") << "V_OCT_CHAR" << QStringLiteral("abcdé") << "abcd ";
    QTest::newRow("empty varchar") << "V_OCT_VAR" << ""
                                   << "";
}

void tst_IBaseStatements::text()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, read);

    QSqlQuery query(mConnection->db());
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO VALS (ID, %1) VALUES (1, ?)").arg(column)));
    query.addBindValue(value);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    const QVariant stored = selectOne(mConnection->db(), QStringLiteral("SELECT %1 FROM VALS").arg(column));
    QCOMPARE(stored.toString(), read);
    // Matters for the empty string, which must be stored as an empty text. toString() gives an
    // empty string for a null too, so the comparison before would not notice the difference.
    QVERIFY(!stored.isNull());
}

// Firebird keeps four decimals of a second, QTime three: .1234 is read as 123 milliseconds. The
// time is written as a literal, so only the reading side is involved.
void tst_IBaseStatements::timeKeepsMilliseconds()
{
    QCOMPARE(mConnection->exec("INSERT INTO VALS (ID, V_TIME) VALUES (1, '13:45:30.1234')"), QString());
    QCOMPARE(selectOne(mConnection->db(), "SELECT V_TIME FROM VALS"), QVariant(QTime(13, 45, 30, 123)));
}

void tst_IBaseStatements::utcTimestampUnchanged()
{
    // In a zone with daylight saving time the UTC value below is a local time that does not
    // exist; the driver still stores and returns its own date and time.
    const QByteArray oldZone = qgetenv("TZ");
    // The process-wide zone is changed, and tzset() makes the C library take up the new value. The
    // old setting has to be saved before this.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    // The checks below leave the function at the first failure, so the zone is restored by a guard
    // and not at the end. Otherwise the tests that follow would run in the Berlin zone. An empty
    // old value is treated as a variable that was not set.
    const auto restoreZone = qScopeGuard([&oldZone] {
        if (oldZone.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", oldZone);
        tzset();
    });

    // The first value falls into the hour that is skipped in spring, the second into the hour that
    // occurs twice in autumn. The third would move to the next day, 01:59:59.999, if it were
    // converted to local time.
    const QList<QDateTime> values = {
        QDateTime(QDate(2024, 3, 31), QTime(2, 30, 15, 250), Qt::UTC),
        QDateTime(QDate(2024, 10, 27), QTime(2, 30), Qt::UTC),
        QDateTime(QDate(2024, 7, 1), QTime(23, 59, 59, 999), Qt::UTC),
    };
    for (int i = 0; i < values.size(); ++i) {
        QSqlQuery query(mConnection->db());
        QVERIFY(query.prepare("INSERT INTO VALS (ID, V_TS_UTC) VALUES (?, ?)"));
        query.addBindValue(i);
        query.addBindValue(values.at(i));
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
    // What the database holds is the UTC wall-clock time.
    QCOMPARE(mDatabase->selectValue("SELECT CAST(V_TS_UTC AS VARCHAR(30)) FROM VALS WHERE ID = 0").toString(),
             QStringLiteral("2024-03-31 02:30:15.2500"));

    QSqlQuery query(mConnection->db());
    QVERIFY(query.exec("SELECT ID, V_TS_UTC FROM VALS ORDER BY ID"));
    for (const QDateTime &expected : values) {
        QVERIFY(query.next());
        // The reader of _UTC columns: the stored date and time, taken as UTC.
        const QDateTime read = query.value(1).toDateTime();
        // The date and time are taken over as they are and only labelled UTC. Converting the value
        // to UTC instead would shift it by the offset of the local zone.
        QCOMPARE(QDateTime(read.date(), read.time(), Qt::UTC), expected);
    }
}

// The invalid date-time still has a valid date and a valid time. Whether to store NULL must
// therefore depend on the parts and not on isValid() of the whole.
void tst_IBaseStatements::skippedLocalTimestampIsStored()
{
    // On this day the local clocks of Europe/Berlin go from 02:00 to 03:00: the local
    // date-time 02:30 is not valid, yet is a wall-clock reading a timestamp column holds.
    const QByteArray oldZone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    // Needed for the same reason as in utcTimestampUnchanged(): a failed check returns early, and
    // the zone must not leak into later tests.
    const auto restoreZone = qScopeGuard([&oldZone] {
        if (oldZone.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", oldZone);
        tzset();
    });
    const QDateTime skipped(QDate(2024, 3, 31), QTime(2, 30, 15, 250));
    // Confirms that the zone change took effect. In a zone without this gap the value would be
    // valid and the test would prove nothing.
    QVERIFY(!skipped.isValid());

    QSqlQuery query(mConnection->db());
    QVERIFY(query.prepare("INSERT INTO VALS (ID, V_TS) VALUES (?, ?)"));
    query.addBindValue(20);
    query.addBindValue(skipped);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    // COALESCE turns a NULL into the word NULL, so a lost value shows up as readable text in the
    // failure message and cannot be mistaken for an empty string.
    QCOMPARE(mDatabase->selectValue("SELECT COALESCE(CAST(V_TS AS VARCHAR(30)), 'NULL') FROM VALS WHERE ID = 20")
                 .toString(),
             QStringLiteral("2024-03-31 02:30:15.2500"));
    // A date-time without a date is still NULL.
    QVERIFY(query.prepare("INSERT INTO VALS (ID, V_TS) VALUES (?, ?)"));
    query.addBindValue(21);
    // The time is valid here and only the date is missing, which is enough to make the value NULL.
    query.addBindValue(QDateTime(QDate(), QTime(2, 30)));
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QCOMPARE(mDatabase->selectValue("SELECT COALESCE(CAST(V_TS AS VARCHAR(30)), 'NULL') FROM VALS WHERE ID = 21")
                 .toString(),
             QStringLiteral("NULL"));
}

// Provides main() with a core application, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_IBaseStatements)
#include "tst_ibase_statements.moc"
