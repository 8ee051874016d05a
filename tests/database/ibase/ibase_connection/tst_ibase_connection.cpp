/*
 * Each test creates its own TTestDatabase, sets up tables, triggers or grants in it with
 * execute(), then opens a TIBaseConnection on it and drives the driver through Qt's SQL classes or
 * directly. Results are mostly checked from outside the tested connection, with selectValue() or
 * with attachmentsOf() and transactionsOf(), which count what a user name holds in the engine's
 * monitoring tables. Tests that count this way therefore connect under a user name of their own.
 * The slots that need a running server start with KD_REQUIRE_FB_SERVER.
 */
#include "../common/ibase_test_connection.h"

#include "database/ibase/ibase_driver.h"

#include <QtSql/QSqlDriver>

#include <ibase.h>
#include <QtTest/QtTest>

// Opening and closing attachments, explicit transactions and error reporting of the
// Firebird driver, against throwaway embedded databases and the loopback server.
class tst_IBaseConnection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void closeGivesUpLiveStatementsAndTransactions();
    void closeLogsFailedDetach();
    // Qt Test pairs a slot with the _data slot of the same name plus suffix and runs it once per
    // row, so the two names must change together.
    void connectString_data();
    void connectString();
    void failedCommitRollsBack_data();
    void failedCommitRollsBack();
    void features();
    void lockConflictReportsFirstStatusCode();
    void openServer();
    void reopenClosesOldAttachment();
    void roleOption_data();
    void roleOption();
    void timeZoneProbeFailureFailsOpen();
    void transactionCalls();
    void wrongPasswordOnServer();
};

namespace {

// The number of attachments that use the given user name, seen from an attachment of its own.
int attachmentsOf(TTestDatabase &database, const QString &userName)
{
    QString error;
    // The name is pasted into the SQL literal and compared case and all, so callers pass plain
    // upper-case names.
    const QVariant count = database.selectValue(
        QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$USER = '%1'").arg(userName), &error);
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
    // An invalid variant converts to 0 here, so the warning is what tells a failed query from a
    // true count of 0.
    return count.toInt();
}

// The number of transactions of the attachments of a user name.
int transactionsOf(TTestDatabase &database, const QString &userName)
{
    QString error;
    // The transactions table knows only the attachment's id; the user name has to come from the
    // attachments table, hence the join.
    const QVariant count = database.selectValue(
        QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS t JOIN MON$ATTACHMENTS a "
                       "ON a.MON$ATTACHMENT_ID = t.MON$ATTACHMENT_ID WHERE a.MON$USER = '%1'")
            .arg(userName),
        &error);
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
    return count.toInt();
}

// Gives the first column of the first row. A failure comes back as a "failed: ..." text in place
// of the value, so a caller that compares the result with an expected text shows the reason in its
// own failure message.
QVariant selectOne(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql) || !query.next())
        return QString(QStringLiteral("failed: ") + query.lastError().text());
    return query.value(0);
}

} // namespace

// Closes a connection that still has an active cursor and uncommitted work in two separate
// transactions, then checks that nothing of it survives in the engine and that the query object
// can be used again.
void tst_IBaseConnection::closeGivesUpLiveStatementsAndTransactions()
{
    TTestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.errorText()));
    QVERIFY(database.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)"));
    QVERIFY(database.execute("INSERT INTO T VALUES (1)"));
    QVERIFY(database.execute("INSERT INTO T VALUES (2)"));
    // The tables belong to the user that created them; CLOSER is another user and could neither
    // select nor insert without this grant.
    QVERIFY(database.execute("GRANT ALL ON T TO PUBLIC"));

    // Embedded attachments accept any user name, which tells this test's attachment apart.
    TIBaseConnection connection(database, QStringLiteral("CLOSER"));
    QVERIFY(connection.open());

    // A select left open in its own transaction...
    QSqlQuery select(connection.db());
    select.setForwardOnly(true);
    // This has to run before transaction() below. Executed after it, the select would join the
    // driver's transaction, and the count of 2 would not be reached.
    QVERIFY(select.exec("SELECT ID FROM T ORDER BY ID"));
    QVERIFY(select.next());
    // ...and an uncommitted change in the driver's transaction.
    QVERIFY(connection.db().transaction());
    QCOMPARE(connection.exec("INSERT INTO T VALUES (3)"), QString());
    // One transaction for the open select, one for the driver's insert.
    QCOMPARE(transactionsOf(database, "CLOSER"), 2);

    // From here to the end of the test a warning containing "could not" fails it, so close() must
    // give everything up without logging a failed step.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("could not")));
    connection.db().close();

    QVERIFY(!select.isActive());
    QCOMPARE(attachmentsOf(database, "CLOSER"), 0);
    // Rows 1 and 2 were committed during setup; row 3 was still uncommitted and must have been
    // rolled back by the close.
    QCOMPARE(database.selectValue("SELECT COUNT(*) FROM T").toInt(), 2);

    // The query object still works once the connection is open again.
    QVERIFY(connection.open());
    QVERIFY2(select.exec("SELECT COUNT(*) FROM T"), qPrintable(select.lastError().text()));
    QVERIFY(select.next());
    QCOMPARE(select.value(0).toInt(), 2);
}

// Uses the C API on the driver's own attachment handle to create a transaction behind the driver's
// back, so that the detach inside close() is refused.
void tst_IBaseConnection::closeLogsFailedDetach()
{
    TTestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.errorText()));
    TIBaseConnection connection(database);
    QVERIFY(connection.open());

    // A transaction that the driver does not know of keeps the attachment from detaching.
    isc_db_handle attachment = connection.db().driver()->handle().toUInt();
    // The API expects a transaction handle to be zero before it starts a transaction on it.
    isc_tr_handle foreign = 0;
    ISC_STATUS_ARRAY status = {};
    // One attachment takes part; the length 0 and null pointer pass no transaction parameters,
    // which selects the engine's defaults.
    QVERIFY(isc_start_transaction(status, &foreign, 1, &attachment, 0, nullptr) == 0);

    // The expectation must be set before close() logs the message. It also works the other way
    // round: the test fails if the message never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not detach.*open transactions")));
    connection.db().close();
    // The connection counts as closed for Qt even though the detach failed.
    QVERIFY(!connection.db().isOpen());

    // The engine has given up the attachment by now; whatever is left is released.
    isc_rollback_transaction(status, &foreign);
    // Comes after the rollback, because an open transaction is what blocks a detach. Neither
    // result is checked, since the handles may already be gone.
    isc_detach_database(status, &attachment);
}

void tst_IBaseConnection::connectString_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("host");
    // The port given; 0 for the test server's own port.
    QTest::addColumn<int>("port");

    // Without a host the port plays no part: the bare path goes to the embedded engine.
    QTest::newRow("embedded, port ignored") << false << QString() << 3050;
    // Port -1 leaves the port out: "host:path" reaches the server on its default port.
    QTest::newRow("server, default port") << true << QStringLiteral("127.0.0.1") << -1;
    // The rows are built before the test has a database to ask for its port, so 0 stands in until
    // connectString() replaces it.
    QTest::newRow("server, explicit port") << true << QStringLiteral("127.0.0.1") << 0;
}

// Opens the same kind of database with the host and port of the row and asks the engine which way
// the attachment came in.
void tst_IBaseConnection::connectString()
{
    QFETCH(bool, server);
    QFETCH(QString, host);
    QFETCH(int, port);
    if (server)
        KD_REQUIRE_FB_SERVER();

    TTestDatabase database(server ? TTestDatabase::Server : TTestDatabase::Embedded);
    QVERIFY2(database.isValid(), qPrintable(database.errorText()));
    // The client library's default port, when its configuration names none.
    constexpr int defaultPort = 3050;
    // With a server on port 3051, the -1 row is skipped here, while the 0 row goes on and becomes
    // 3051 below. The embedded row keeps its 3050, as neither condition applies to it.
    if (port == -1 && database.port() != defaultPort)
        QSKIP("The test server does not listen on the default port");
    if (port == 0)
        port = database.port();
    TIBaseConnection connection(database);
    // Copies of a QSqlDatabase refer to the same connection, so the host and port set on this one
    // are those the connection opens with.
    QSqlDatabase db = connection.db();
    db.setHostName(host);
    db.setPort(port);
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    // The server reports the network protocol of the attachment; embedded ones have none.
    const QVariant protocol =
        selectOne(db, "SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    QCOMPARE(protocol.isNull(), !server);
}

// With true the update runs between transaction() and commit(), so commit() reports the failure.
// With false the statement has its own transaction, whose commit happens within exec(), so exec()
// reports it.
void tst_IBaseConnection::failedCommitRollsBack_data()
{
    QTest::addColumn<bool>("driverTransaction");
    QTest::newRow("driver transaction") << true;
    QTest::newRow("statement transaction") << false;
}

// Lets the update itself succeed and only its commit fail, by means of a trigger on transaction
// commit, then checks the error and that the transaction was really ended.
void tst_IBaseConnection::failedCommitRollsBack()
{
    QFETCH(bool, driverTransaction);

    TTestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.errorText()));
    QVERIFY(database.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)"));
    QVERIFY(database.execute("CREATE EXCEPTION E_NO_COMMIT 'commit refused'"));
    // Every commit of a transaction that wrote a value of 99 fails.
    QVERIFY(database.execute("CREATE TABLE WRITTEN (V INTEGER)"));
    // Notes each written value in WRITTEN within the same transaction. The commit trigger below
    // runs in that transaction too, so it sees the note before anything is committed.
    QVERIFY(database.execute("CREATE TRIGGER T_AI FOR T AFTER INSERT OR UPDATE AS "
                             "BEGIN INSERT INTO WRITTEN VALUES (NEW.V); END"));
    QVERIFY(database.execute("CREATE TRIGGER NO_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                             "IF (EXISTS (SELECT 1 FROM WRITTEN WHERE V = 99)) THEN EXCEPTION E_NO_COMMIT; END"));
    // Writes V = 0, which the trigger notes as 0, so this commit passes.
    QVERIFY(database.execute("INSERT INTO T VALUES (1, 0)"));
    QVERIFY(database.execute("GRANT ALL ON T TO PUBLIC"));
    // COMMITTER does not own this table either, and its update and commit set off triggers that
    // write and read it.
    QVERIFY(database.execute("GRANT ALL ON WRITTEN TO PUBLIC"));

    TIBaseConnection connection(database, QStringLiteral("COMMITTER"));
    QVERIFY(connection.open());
    QSqlQuery query(connection.db());
    QVERIFY(query.prepare("UPDATE T SET V = ? WHERE ID = 1"));
    query.addBindValue(99);

    QSqlError error;
    if (driverTransaction) {
        QVERIFY(connection.db().transaction());
        // The update succeeds here: the refusal comes only when the transaction commits.
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        QVERIFY(!connection.db().commit());
        error = connection.db().lastError();
        QCOMPARE(error.driverText(), QStringLiteral("Unable to commit transaction"));
    } else {
        // The update and its commit are one call here, and the error is kept by the query instead
        // of the connection.
        QVERIFY(!query.exec());
        error = query.lastError();
    }
    // Both routes must report the same error type, although one fails in commit() and the other in
    // exec().
    QCOMPARE(error.type(), QSqlError::TransactionError);
    QVERIFY2(error.databaseText().contains("commit refused"), qPrintable(error.databaseText()));

    // Nothing was kept and nothing stays open holding the row's lock.
    QCOMPARE(transactionsOf(database, "COMMITTER"), 0);
    // The value from setup is back, so the 99 was rolled back.
    QCOMPARE(database.selectValue("SELECT V FROM T WHERE ID = 1").toInt(), 0);
    // Updates the same row from another attachment, which a lock left by COMMITTER would prevent.
    // The value 5 does not trip the commit trigger. The failed 99 does not either, as its note was
    // rolled back with it.
    QVERIFY(database.execute("UPDATE T SET V = 5 WHERE ID = 1"));

    // The driver can start its next transaction.
    QVERIFY(connection.db().transaction());
    QVERIFY(connection.db().rollback());
}

// Pins down what the driver tells Qt about itself: the native handle before and after opening, the
// database type and the feature flags.
void tst_IBaseConnection::features()
{
    TTestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.errorText()));
    TIBaseConnection connection(database);
    QSqlDriver *driver = connection.db().driver();
    // A closed driver hands out a handle of 0; closeLogsFailedDetach() relies on the non-zero one
    // of an open driver.
    QCOMPARE(driver->handle().toUInt(), 0u);
    QVERIFY(connection.open());
    QVERIFY(driver->handle().toUInt() != 0u);
    QCOMPARE(driver->dbmsType(), QSqlDriver::Interbase);

    // A feature that the driver gains or loses has to move between these two lists.
    const QList<QSqlDriver::DriverFeature> supported = {
        QSqlDriver::Transactions, QSqlDriver::BLOB, QSqlDriver::Unicode, QSqlDriver::PreparedQueries,
        QSqlDriver::PositionalPlaceholders, QSqlDriver::LowPrecisionNumbers, QSqlDriver::EventNotifications};
    const QList<QSqlDriver::DriverFeature> unsupported = {
        QSqlDriver::QuerySize, QSqlDriver::NamedPlaceholders, QSqlDriver::LastInsertId,
        QSqlDriver::BatchOperations, QSqlDriver::SimpleLocking, QSqlDriver::FinishQuery,
        QSqlDriver::MultipleResultSets, QSqlDriver::CancelQuery};
    // The message carries the enum's number, which tells which feature of the list failed.
    for (QSqlDriver::DriverFeature feature : supported)
        QVERIFY2(driver->hasFeature(feature), qPrintable(QString::number(feature)));
    for (QSqlDriver::DriverFeature feature : unsupported)
        QVERIFY2(!driver->hasFeature(feature), qPrintable(QString::number(feature)));
}

// Makes two connections update one row so that the second meets a newer committed version, then
// checks how the driver turns a status vector with several messages into one QSqlError.
void tst_IBaseConnection::lockConflictReportsFirstStatusCode()
{
    TTestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.errorText()));
    QVERIFY(database.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)"));
    QVERIFY(database.execute("INSERT INTO T VALUES (1, 0)"));

    TIBaseConnection first(database);
    TIBaseConnection second(database);
    QVERIFY(first.open());
    QVERIFY(second.open());

    // The second connection's snapshot starts before the first one changes the row.
    QVERIFY(second.db().transaction());
    QCOMPARE(second.exec("SELECT V FROM T"), QString());
    // The first connection has no explicit transaction, so this update is committed on its own at
    // once. The second transaction's snapshot still holds V = 0.
    QCOMPARE(first.exec("UPDATE T SET V = 1 WHERE ID = 1"), QString());

    QSqlQuery query(second.db());
    QVERIFY(!query.exec("UPDATE T SET V = 2 WHERE ID = 1"));
    const QSqlError error = query.lastError();
    // This is the code of the vector's first entry, the "deadlock" message, although more specific
    // messages follow it.
    QCOMPARE(error.nativeErrorCode(), QStringLiteral("335544336"));
    QCOMPARE(error.driverText(), QStringLiteral("Unable to execute query"));
    QCOMPARE(error.type(), QSqlError::UnknownError);
    // Every message of the status vector, in order, joined by " - ".
    QVERIFY2(error.databaseText().startsWith(QStringLiteral("deadlock - update conflicts with concurrent update - ")),
             qPrintable(error.databaseText()));
    // The failed statement does not end the explicit transaction, so there is still one to roll
    // back.
    QVERIFY(second.db().rollback());
}

// Checks over the network that the login and the connection character set arrive at the engine.
void tst_IBaseConnection::openServer()
{
    KD_REQUIRE_FB_SERVER();
    TTestDatabase database(TTestDatabase::Server);
    QVERIFY2(database.isValid(), qPrintable(database.errorText()));
    TIBaseConnection connection(database);
    QVERIFY2(connection.open(), qPrintable(connection.db().lastError().text()));
    // RDB$DATABASE has exactly one row, which makes it the usual source for selecting a single
    // expression.
    QCOMPARE(selectOne(connection.db(), "SELECT CURRENT_USER FROM RDB$DATABASE").toString(), QStringLiteral("SYSDBA"));
    // The attachment asked for UTF8.
    QCOMPARE(selectOne(connection.db(),
                       "SELECT TRIM(c.RDB$CHARACTER_SET_NAME) FROM MON$ATTACHMENTS a JOIN RDB$CHARACTER_SETS c "
                       "ON c.RDB$CHARACTER_SET_ID = a.MON$CHARACTER_SET_ID WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION")
                 .toString(),
             QStringLiteral("UTF8"));
}

// Calls open() on the driver itself while it is already open, without a close() in between.
void tst_IBaseConnection::reopenClosesOldAttachment()
{
    TTestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.errorText()));
    TIBaseConnection connection(database, QStringLiteral("REOPENER"));
    QVERIFY(connection.open());
    // Subscribed before the second open, so that there is something for it to drop.
    QVERIFY(connection.driver()->subscribeToNotification(QStringLiteral("SOME_EVENT")));
    QCOMPARE(attachmentsOf(database, "REOPENER"), 1);

    // A second open on an open driver gives up the first attachment and its subscriptions.
    KdIBase::QIBaseDriver *driver = connection.driver();
    // The arguments are database, user, password, host, port and options; an empty host with port
    // -1 attaches through the embedded engine again.
    QVERIFY(driver->open(database.filePath(), QStringLiteral("REOPENER"), QString(), QString(), -1, QString()));
    QVERIFY(driver->subscribedToNotifications().isEmpty());
    // An attachment left over from the first open would make this 2.
    QCOMPARE(attachmentsOf(database, "REOPENER"), 1);
}

// Each row gives a connection option string and the role the session must end up with. NONE is
// what the engine reports for a session without a role.
void tst_IBaseConnection::roleOption_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("role");

    // The semicolons cut this into four parts, of which only the third has content. Stripped of
    // its spaces, it must yield the role TEACHER.
    QTest::newRow("empty parts and spaces") << QStringLiteral(";; isc_dpb_sql_role_name = TEACHER ;")
                                            << QStringLiteral("TEACHER");
    QTest::newRow("any case") << QStringLiteral("Isc_Dpb_Sql_Role_Name=TEACHER") << QStringLiteral("TEACHER");
    // No role NOBODY is created, so taking the first part instead of the last could not give
    // TEACHER.
    QTest::newRow("last one wins") << QStringLiteral("ISC_DPB_SQL_ROLE_NAME=NOBODY;ISC_DPB_SQL_ROLE_NAME=TEACHER")
                                   << QStringLiteral("TEACHER");
    QTest::newRow("without value") << QStringLiteral("ISC_DPB_SQL_ROLE_NAME") << QStringLiteral("NONE");
    // The value is a role that PUPIL could take, so NONE shows that the option's name decides and
    // not its value.
    QTest::newRow("other option") << QStringLiteral("ISC_DPB_LC_CTYPE=TEACHER") << QStringLiteral("NONE");
    QTest::newRow("none") << QString() << QStringLiteral("NONE");
}

// Opens the connection as PUPIL with the row's options and reads the role back from the session
// itself.
void tst_IBaseConnection::roleOption()
{
    QFETCH(QString, options);
    QFETCH(QString, role);

    TTestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.errorText()));
    QVERIFY(database.execute("CREATE ROLE TEACHER"));
    // A session can take only a role granted to its user, so the rows that expect TEACHER depend
    // on this.
    QVERIFY(database.execute("GRANT TEACHER TO USER PUPIL"));

    TIBaseConnection connection(database, QStringLiteral("PUPIL"), options);
    QVERIFY2(connection.open(), qPrintable(connection.db().lastError().text()));
    QCOMPARE(selectOne(connection.db(), "SELECT TRIM(CURRENT_ROLE) FROM RDB$DATABASE").toString(), role);
}

// Makes the open fail after the engine has already accepted the attachment, then checks that the
// error is reported and the half-made attachment is given up.
void tst_IBaseConnection::timeZoneProbeFailureFailsOpen()
{
    TTestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.errorText()));
    // The attachment is made, but no transaction can start for this user, so the probe that
    // follows the attach fails.
    QVERIFY(database.execute("CREATE EXCEPTION E_NO_TRANSACTION 'no transactions for you'"));
    // The trigger fires for every user's transactions but raises only for NOPROBE, so the test
    // database's own statements keep working.
    QVERIFY(database.execute("CREATE TRIGGER NO_TRANSACTION ON TRANSACTION START AS BEGIN "
                             "IF (CURRENT_USER = 'NOPROBE') THEN EXCEPTION E_NO_TRANSACTION; END"));

    TIBaseConnection connection(database, QStringLiteral("NOPROBE"));
    QVERIFY(!connection.open());
    const QSqlError error = connection.db().lastError();
    QCOMPARE(error.type(), QSqlError::ConnectionError);
    QCOMPARE(error.driverText(), QStringLiteral("Error opening database"));
    QCOMPARE(error.nativeErrorCode(), QStringLiteral("335544517"));
    // The text of the trigger's exception must get through, which shows that the open failed at
    // the transaction start and not at the attach.
    QVERIFY2(error.databaseText().contains("no transactions for you"), qPrintable(error.databaseText()));
    QVERIFY(!connection.db().isOpen());
    QVERIFY(connection.db().isOpenError());
    // Zero here means the driver detached after the failed probe.
    QCOMPARE(attachmentsOf(database, "NOPROBE"), 0);
}

// Walks the driver's transaction functions through their states: closed, open without a
// transaction, and inside one. Calls that do not fit the state return false.
void tst_IBaseConnection::transactionCalls()
{
    TTestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.errorText()));
    QVERIFY(database.execute("CREATE TABLE T (ID INTEGER)"));
    TIBaseConnection connection(database);
    QSqlDriver *driver = connection.db().driver();

    // Nothing to do while closed, and no error for it.
    QVERIFY(!driver->beginTransaction());
    QVERIFY(!driver->lastError().isValid());

    QVERIFY(connection.open());
    // Open but without a transaction, commit and rollback are refused just as begin was while
    // closed, and leave no error behind.
    QVERIFY(!driver->commitTransaction());
    QVERIFY(!driver->rollbackTransaction());
    QVERIFY(!driver->lastError().isValid());

    QVERIFY(driver->beginTransaction());
    QCOMPARE(connection.exec("INSERT INTO T VALUES (1)"), QString());
    // A second begin is refused and leaves the first transaction open.
    QVERIFY(!driver->beginTransaction());
    // Row 2 joins the transaction that is still open from the first begin, so the rollback below
    // takes rows 1 and 2 together and the count is 0.
    QCOMPARE(connection.exec("INSERT INTO T VALUES (2)"), QString());
    QVERIFY(driver->rollbackTransaction());
    QCOMPARE(database.selectValue("SELECT COUNT(*) FROM T").toInt(), 0);

    QVERIFY(driver->beginTransaction());
    QCOMPARE(connection.exec("INSERT INTO T VALUES (3)"), QString());
    // The count comes from another attachment, which does not see the uncommitted row 3; after the
    // commit it does.
    QCOMPARE(database.selectValue("SELECT COUNT(*) FROM T").toInt(), 0);
    QVERIFY(driver->commitTransaction());
    QCOMPARE(database.selectValue("SELECT COUNT(*) FROM T").toInt(), 1);
    // The commit ended the transaction, so a second one has nothing to commit.
    QVERIFY(!driver->commitTransaction());
}

// Needs the server, because embedded attachments do not check passwords.
void tst_IBaseConnection::wrongPasswordOnServer()
{
    KD_REQUIRE_FB_SERVER();
    TTestDatabase database(TTestDatabase::Server);
    QVERIFY2(database.isValid(), qPrintable(database.errorText()));
    TIBaseConnection connection(database);
    QSqlDatabase db = connection.db();
    // Built from the real password, so it differs from it whatever that is.
    db.setPassword(database.password() + QStringLiteral("-wrong"));
    QVERIFY(!db.open());
    const QSqlError error = db.lastError();
    QCOMPARE(error.type(), QSqlError::ConnectionError);
    QCOMPARE(error.driverText(), QStringLiteral("Error opening database"));
    QCOMPARE(error.nativeErrorCode(), QStringLiteral("335544472"));
    // A failed open must leave the connection closed and marked with an open error at the same
    // time.
    QVERIFY(db.isOpenError());
    QVERIFY(!db.isOpen());
}

// Runs the slots under a QCoreApplication, without a GUI. The moc include after it is needed
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_IBaseConnection)
#include "tst_ibase_connection.moc"
