/*
 * Checks how a TSqlTransaction begins, commits and rolls back on an embedded Firebird database.
 * The tests write rows through mConnection and count them through the TTestDatabase object, so the
 * count does not rely on the transaction being tested. They share one table, which init() empties
 * before each test. Most checks follow a block that ends a transaction's life, because leaving the
 * scope is what rolls back uncommitted work.
 */
#include "../sql_test_connection.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtTest/QTest>

class TstSqlTransaction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void commitsOnce();
    void rollsBackWhenLeftUncommitted();
    void failedBeginRefusesStatementsAndCommit();
    void failedCommitIsRolledBack();
    void undoActionsRunOnRollbackOnly();

private:
    int rowCount();
    bool insertRow(TTaskResult &result, int key, const QString &text);

    TTestDatabase *mDatabase = nullptr;
    // A copy of the registered connection, kept for the whole run. It must be reset before the
    // name is removed, since Qt expects no copies in use at that point.
    QSqlDatabase mConnection;
};

void TstSqlTransaction::initTestCase()
{
    mDatabase = new TTestDatabase(TTestDatabase::Embedded, QStringLiteral("transaction"));
    QVERIFY2(mDatabase->isValid(), qPrintable(mDatabase->errorText()));
    // The order matters: the trigger refers to both the table and the exception. It fires on
    // commit and raises the exception only while a row with B = 'refuse' exists, so other commits
    // pass.
    const QStringList statements{
        QStringLiteral("CREATE TABLE T (A INTEGER NOT NULL PRIMARY KEY, B VARCHAR(20))"),
        QStringLiteral("CREATE EXCEPTION E_REFUSED 'commit refused'"),
        // Makes a commit fail while the transaction stays alive, as a failed commit does.
        QStringLiteral("CREATE TRIGGER REFUSE_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                       "IF (EXISTS(SELECT 1 FROM T WHERE B = 'refuse')) THEN EXCEPTION E_REFUSED; END"),
    };
    for (const QString &sql : statements) {
        QString error;
        QVERIFY2(mDatabase->execute(sql, &error), qPrintable(error));
    }
    QString error;
    mConnection = openTestConnection(*mDatabase, QStringLiteral("transaction-main"), &error);
    QVERIFY2(mConnection.isOpen(), qPrintable(error));
}

void TstSqlTransaction::cleanupTestCase()
{
    // The member copy goes first, then the connection, and last the database that the connection
    // was using.
    mConnection = QSqlDatabase();
    closeTestConnection(QStringLiteral("transaction-main"));
    delete mDatabase;
}

void TstSqlTransaction::init()
{
    // Lets the tests reuse keys 1 and 2 without violating the primary key.
    QVERIFY(mDatabase->execute(QStringLiteral("DELETE FROM T")));
}

// No transaction is passed in: the query gets only the connection, and the transaction current on
// it decides whether the statement runs. On failure the reason is left in result.
bool TstSqlTransaction::insertRow(TTaskResult &result, int key, const QString &text)
{
    TSqlQuery query(mConnection);
    if (!query.prepare(result, QStringLiteral("INSERT INTO T (A, B) VALUES (:A, :B)")))
        return false;
    query.bindInt(QStringLiteral("A"), key);
    query.bindString(QStringLiteral("B"), text);
    return query.exec(result);
}

int TstSqlTransaction::rowCount()
{
    return mDatabase->selectValue(QStringLiteral("SELECT COUNT(*) FROM T")).toInt();
}

void TstSqlTransaction::commitsOnce()
{
    TTaskResult result;
    TSqlTransaction transaction(mConnection);
    QVERIFY(!transaction.beginFailed());
    QCOMPARE(TSqlTransaction::current(mConnection), &transaction);
    QVERIFY2(insertRow(result, 1, QStringLiteral("kept")), qPrintable(result.fullMessage()));
    QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    QCOMPARE(rowCount(), 1);

    QVERIFY(!transaction.commit(result));
    QCOMPARE(result.message(), QStringLiteral("Transaction has already been committed."));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
}

void TstSqlTransaction::rollsBackWhenLeftUncommitted()
{
    {
        TTaskResult result;
        TSqlTransaction transaction(mConnection);
        // The insert succeeds, so the zero count below comes from the rollback at the end of the
        // block and not from a missing row.
        QVERIFY(insertRow(result, 1, QStringLiteral("dropped")));
    }
    QVERIFY(!TSqlTransaction::current(mConnection));
    QCOMPARE(rowCount(), 0);

    // The connection is free for the next transaction.
    TTaskResult result;
    TSqlTransaction next(mConnection);
    QVERIFY(!next.beginFailed());
    QVERIFY(insertRow(result, 2, QStringLiteral("next")));
    QVERIFY(next.commit(result));
    QCOMPARE(rowCount(), 1);
}

void TstSqlTransaction::failedBeginRefusesStatementsAndCommit()
{
    TTaskResult result;
    TSqlTransaction outer(mConnection);
    {
        // The driver runs one transaction per connection: a second cannot begin.
        TSqlTransaction inner(mConnection);
        QVERIFY(inner.beginFailed());
        // A transaction that failed to begin still becomes the current one, so statements are
        // refused instead of slipping into the outer transaction.
        QCOMPARE(TSqlTransaction::current(mConnection), &inner);

        QVERIFY(!insertRow(result, 1, QStringLiteral("refused")));
        QVERIFY(result.message().startsWith(QStringLiteral("Transaction could not be started.")));
        QVERIFY(!inner.commit(result));
        QVERIFY(result.message().startsWith(QStringLiteral("Commit failed.  Transaction could not be started.")));
    }
    // The end of the inner object makes the outer one current again, still usable and able to
    // commit.
    QCOMPARE(TSqlTransaction::current(mConnection), &outer);
    QVERIFY(insertRow(result, 2, QStringLiteral("outer")));
    QVERIFY2(outer.commit(result), qPrintable(result.fullMessage()));
    QCOMPARE(rowCount(), 1);
    QCOMPARE(mDatabase->selectValue(QStringLiteral("SELECT A FROM T")).toInt(), 2);

    // A connection that is not open cannot begin either.
    QSqlDatabase closed = QSqlDatabase::addDatabase(firebirdDriverName(), QStringLiteral("transaction-closed"));
    {
        // The block ends this transaction before its connection is reset and its name removed.
        TSqlTransaction onClosed(closed);
        QVERIFY(onClosed.beginFailed());
        QVERIFY(!onClosed.commit(result));
    }
    closed = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("transaction-closed"));
}

void TstSqlTransaction::failedCommitIsRolledBack()
{
    // Declared outside the block because the undo action writes to it while the transaction is
    // being destroyed.
    bool undone = false;
    {
        TTaskResult result;
        TSqlTransaction transaction(mConnection);
        // The insert itself is accepted; the text 'refuse' only makes the trigger raise its
        // exception at commit.
        QVERIFY(insertRow(result, 1, QStringLiteral("refuse")));
        transaction.addUndoAction([&undone] { undone = true; });
        QVERIFY(!transaction.commit(result));
        QVERIFY(result.message().startsWith(QStringLiteral("Commit failed.  ")));
        QVERIFY(result.message().contains(QStringLiteral("commit refused")));
        // A failed commit runs no undo actions yet; they wait for the destructor. The transaction
        // also counts as used up, so a second commit() is refused.
        QVERIFY(!undone);
        QVERIFY(!transaction.commit(result));
        QCOMPARE(result.message(), QStringLiteral("Transaction has already been committed."));
    }
    QVERIFY(undone);
    QCOMPARE(rowCount(), 0);

    // Rolled back for real: the connection begins and commits again.
    TTaskResult result;
    TSqlTransaction next(mConnection);
    QVERIFY(!next.beginFailed());
    QVERIFY(insertRow(result, 1, QStringLiteral("accepted")));
    QVERIFY2(next.commit(result), qPrintable(result.fullMessage()));
    QCOMPARE(rowCount(), 1);
}

void TstSqlTransaction::undoActionsRunOnRollbackOnly()
{
    QStringList undone;
    {
        TSqlTransaction transaction(mConnection);
        transaction.addUndoAction([&undone] { undone.append(QStringLiteral("first")); });
        transaction.addUndoAction([&undone] { undone.append(QStringLiteral("second")); });
    }
    // Undo actions run last added first, so later steps are undone before the ones they build on.
    QCOMPARE(undone, QStringList({QStringLiteral("second"), QStringLiteral("first")}));

    undone.clear();
    {
        TTaskResult result;
        TSqlTransaction transaction(mConnection);
        // A successful commit discards the action, so the destructor has nothing to run.
        transaction.addUndoAction([&undone] { undone.append(QStringLiteral("dropped")); });
        QVERIFY(transaction.commit(result));
    }
    QVERIFY(undone.isEmpty());
}

QTEST_GUILESS_MAIN(TstSqlTransaction)
#include "tst_sql_transaction.moc"
