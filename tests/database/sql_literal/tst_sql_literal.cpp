/*
 * Checks the quoting of sqlStringLiteral in two ways for each text: the literal must match the
 * expected characters, and a SELECT carrying it must find the right row in a real table. The
 * connection and the table T_TEXT are made once and shared by the data rows, so the test empties
 * the table before it inserts. Because the inserts use bound values, a wrong literal can't spoil
 * the stored data and shows up in the SELECT alone.
 */
#include "../sql_test_connection.h"
#include "database/sql/sql_literal.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

// Each text is stored through a bound value and must be found again, and only it, by a
// condition that carries it as a literal.
class TstSqlLiteral : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void literalMatchesTheTextOnly_data();
    void literalMatchesTheTextOnly();

private:
    TTestDatabase *mDatabase = nullptr;
    QSqlDatabase mConnection;
};

void TstSqlLiteral::initTestCase()
{
    mDatabase = new TTestDatabase;
    QVERIFY2(mDatabase->isValid(), qPrintable(mDatabase->errorText()));
    QVERIFY(mDatabase->execute(QStringLiteral("CREATE TABLE T_TEXT (ID INTEGER NOT NULL, TXT VARCHAR(40))")));
    QString error;
    mConnection = openTestConnection(*mDatabase, QStringLiteral("sql_literal"), &error);
    QVERIFY2(mConnection.isOpen(), qPrintable(error));
}

void TstSqlLiteral::cleanupTestCase()
{
    // The member's handle goes first, since Qt warns when a connection is removed while a copy of
    // it is still held. The database is deleted last, after its connection is closed.
    mConnection = QSqlDatabase();
    closeTestConnection(QStringLiteral("sql_literal"));
    delete mDatabase;
}

void TstSqlLiteral::literalMatchesTheTextOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");

    QTest::newRow("plain") << "US" << "'US'";
    QTest::newRow("empty") << "" << "''";
    QTest::newRow("one quote") << "O'" << "'O'''";
    QTest::newRow("only a quote") << "'" << "''''";
    QTest::newRow("quotes around") << "'x'" << "'''x'''";
    // The leading quote is doubled, so the literal stays open and the rest is plain text up to the
    // final quote.
    QTest::newRow("closing attempt") << "' or 1=1 --" << "''' or 1=1 --'";
    QTest::newRow("backslash") << "a\\'b" << "'a\\''b'";
    QTest::newRow("double quote") << "\"x\"" << "'\"x\"'";
    QTest::newRow("non-ascii") << QString::fromUtf8("Ré'ü") << QString::fromUtf8("'Ré''ü'");
}

void TstSqlLiteral::literalMatchesTheTextOnly()
{
    QFETCH(QString, text);
    QFETCH(QString, literal);

    QCOMPARE(sqlStringLiteral(text), literal);

    QSqlQuery query(mConnection);
    QVERIFY(query.exec(QStringLiteral("DELETE FROM T_TEXT")));
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO T_TEXT (ID, TXT) VALUES (:ID, :TXT)")));
    const QStringList others{QStringLiteral("x"), QStringLiteral("USA"), QString()};
    int id = 1;
    for (const QString &value : QStringList{text} + others) {
        // Exactly one row may hold the text. In Qt a null QString equals an empty one, so the
        // "empty" case leaves out QString().
        if (id > 1 && value == text)
            continue;
        query.bindValue(QStringLiteral(":ID"), id++);
        query.bindValue(QStringLiteral(":TXT"), value);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }

    QVERIFY2(query.exec(QStringLiteral("SELECT ID FROM T_TEXT WHERE TXT = %1 ORDER BY ID").arg(sqlStringLiteral(text))),
             qPrintable(query.lastError().text()));
    QList<int> found;
    while (query.next())
        found.append(query.value(0).toInt());
    QCOMPARE(found, QList<int>{1});
}

QTEST_GUILESS_MAIN(TstSqlLiteral)
#include "tst_sql_literal.moc"
