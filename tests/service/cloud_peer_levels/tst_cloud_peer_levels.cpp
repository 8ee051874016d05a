// Levels copied and moved by a signed-in client through the cloud stand-in, with the
// database's procedures that the stand-in lets clients call, and only those.

#include "cloud_peer_fixture.h"
#include "content/topics/level.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"
#include "test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtTest/QtTest>

#include <memory>

namespace {

// signIn uses this school name for each connection it makes, whichever account is asked for.
const QString School = QStringLiteral("DEMO");
// prepareDatabase receives this list and signIn looks its passwords up in it, so both sides agree
// on the accounts. The two differ in what they may do: copyAndMove has the teacher change levels,
// while refusedCalls expects the student's level calls to be turned down.
const QList<TCloudPeerProcess::Account> Accounts = {
    {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3},
    {QStringLiteral("student"), QStringLiteral("Stud3nt pass"), 0},
};

// A topic with a level table and a link table, and two levels of syllabus 5 with options,
// a non-default level-table row and link rows.
const QStringList Fixture = {
    QStringLiteral("CREATE TABLE Z_FIX (LEVEL_DEF_NUM INTEGER NOT NULL PRIMARY KEY, DRILL_TYPE INTEGER DEFAULT 3 "
                   "NOT NULL, NOTE VARCHAR(20) DEFAULT 'C4' NOT NULL)"),
    QStringLiteral("CREATE TABLE L_FIX_CHORD (LEVEL_DEF_NUM INTEGER NOT NULL, N INTEGER NOT NULL, NAME VARCHAR(20), "
                   "PRIMARY KEY (LEVEL_DEF_NUM, N))"),
    QStringLiteral("INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME, DATABASE_NAME) VALUES (900, 'Fixture', 'Z_FIX')"),
    QStringLiteral("INSERT INTO G_TOPIC_LINK (TOPIC_NUM, LINK_TABLE_NAME) VALUES (900, 'L_FIX_CHORD')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) "
                   "VALUES (10, 5, 900, 1, 'Seconds')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) "
                   "VALUES (11, 5, 900, 2, 'Thirds')"),
    QStringLiteral("UPDATE Z_FIX SET DRILL_TYPE = 7, NOTE = 'G5' WHERE LEVEL_DEF_NUM = 10"),
    QStringLiteral("INSERT INTO L_FIX_CHORD VALUES (10, 1, 'I')"),
    QStringLiteral("INSERT INTO L_FIX_CHORD VALUES (10, 2, 'V7')"),
    QStringLiteral("INSERT INTO G_LEVEL_OPTIONS (LEVEL_DEF_NUM, OPTIONS) VALUES (10, "
                   "'{\"choproAssessInversions\":false,\"transposeList\":[],\"transposeOriginal\":true}')"),
};

} // namespace

class tst_CloudPeerLevels : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the first test and skips the tests if a check in it fails, so they
    // can count on a served database.
    void initTestCase();
    void cleanupTestCase();
    // This adds a third level to the database that refusedCalls reads as well. That test therefore
    // compares with a snapshot of its own and does not expect the fixture's rows as they were.
    void copyAndMove();
    void refusedCalls_data();
    void refusedCalls();

private:
    QSqlDatabase signIn(const QString &login);
    QStringList rows(const QSqlDatabase &database, const QString &sql);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    // Null until initTestCase has served the database. signIn dereferences it unchecked, so no
    // sign-in may come earlier or after the reset in cleanupTestCase.
    std::unique_ptr<TCloudPeerProcess> mStandIn;
};

// Returns the connection whether or not it opened, so callers check isOpen() before they use it.
// The name is built from the login, for example "levels-teacher", and a second sign-in of the same
// login uses that name again.
QSqlDatabase tst_CloudPeerLevels::signIn(const QString &login)
{
    QString password;
    // A login that is not in Accounts leaves the password null, and the sign-in is still tried
    // with it.
    for (const TCloudPeerProcess::Account &account : Accounts) {
        if (account.loginName == login)
            password = account.password;
    }
    QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("levels-") + login, School, login, password, 2,
                                                          true, mStandIn->entryPoint().toString(), true);
    // QVERIFY returns without a value and so cannot stand in a function that returns one. The
    // reason is logged here, and the caller's isOpen() check fails the test.
    if (!database.open())
        qWarning().noquote() << login << database.lastError().text();
    return database;
}

// Turns each row into one string with its columns joined by "|", so 7 and G5 become "7|G5" and a
// whole result compares with a list of strings. A query that fails gives a list with the error
// message as its one entry, which then shows up in the failed comparison.
QStringList tst_CloudPeerLevels::rows(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, sql))
        return {result.fullMessage()};
    QStringList found;
    // A query that has just run stands before its first row, so the first next() moves to that row
    // and none is skipped.
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << query.value(i).toString();
        found << values.join(QLatin1Char('|'));
    }
    return found;
}

void tst_CloudPeerLevels::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    // The order matters: serve needs both the authority prepared here and the finished database
    // file.
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString path = mFolder.filePath(QStringLiteral("school.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(path, Accounts, Fixture, &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(path, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void tst_CloudPeerLevels::cleanupTestCase()
{
    // connectionNames() returns a list of its own, so connections can be removed while the loop
    // runs. The handle made for close() is a temporary that is gone by the next statement, as
    // removeDatabase requires that no handle still uses the connection.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    // This comes after the loop so that the connections close while the service is still there to
    // answer them.
    mStandIn.reset();
}

// A teacher's copy through the stand-in is a level of its own with the source's options,
// level-table row and link rows; moving it up exchanges it with its neighbour.
void tst_CloudPeerLevels::copyAndMove()
{
    const QSqlDatabase cloud = signIn(QStringLiteral("teacher"));
    QVERIFY(cloud.isOpen());
    TTaskResult result;
    // This start value cannot pass the check for at least 1000000 below.
    int copyNum = -1;
    {
        // The block ends the transaction object before the reads below. A failed check returns
        // from the test without reaching the commit.
        TSqlTransaction transaction(cloud);
        // Copies level 10 to position 3, which is the first free one, as the fixture's levels hold
        // 1 and 2.
        copyNum = TLevel::copyLevel(result, 10, 3, cloud);
        QVERIFY2(copyNum >= 1000000, qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    TLevel source;
    TLevel copy;
    QVERIFY2(source.readDB(result, cloud, 10, false), qPrintable(result.fullMessage()));
    QVERIFY2(copy.readDB(result, cloud, copyNum, false), qPrintable(result.fullMessage()));
    QCOMPARE(copy.levelSeqNum, 3);
    QCOMPARE(copy.name.text(), QStringLiteral("Seconds (2)"));
    QCOMPARE(copy.options, source.options);
    // Equal options would also result if neither level had read any. This ties the copy to the
    // value false that the fixture stores for level 10.
    QVERIFY(!copy.options.choproAssessInversions);
    QVERIFY(!copy.uuid.isNull());
    const QString n = QString::number(copyNum);
    // The table's defaults are 3 and 'C4', so 7 and G5 can only come from the source's row, not
    // from a row newly made for the copy.
    QCOMPARE(rows(cloud, "SELECT DRILL_TYPE, NOTE FROM Z_FIX WHERE LEVEL_DEF_NUM = " + n), QStringList{"7|G5"});
    QCOMPARE(rows(cloud, "SELECT N, NAME FROM L_FIX_CHORD WHERE LEVEL_DEF_NUM = " + n + " ORDER BY N"),
             (QStringList{"1|I", "2|V7"}));

    {
        TSqlTransaction transaction(cloud);
        // The last number is a position, not a level number. The order by position is 10, 11,
        // copy, so moving position 3 up puts the copy at 2 and level 11 at 3.
        QVERIFY2(TLevel::moveLevelUp(result, 5, 900, 3, cloud), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QCOMPARE(rows(cloud, QStringLiteral("SELECT LEVEL_DEF_NUM FROM G_LEVEL WHERE SYLLABUS_NUM = 5 ORDER BY LEVEL_SEQ_NUM")),
             (QStringList{"10", n, "11"}));
    {
        TSqlTransaction transaction(cloud);
        // The copy now stands at position 2. Moving it down exchanges it with level 11 at 3 and
        // restores the order from before the move up.
        QVERIFY2(TLevel::moveLevelDown(result, 5, 900, 2, cloud), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QCOMPARE(rows(cloud, QStringLiteral("SELECT LEVEL_DEF_NUM FROM G_LEVEL WHERE SYLLABUS_NUM = 5 ORDER BY LEVEL_SEQ_NUM")),
             (QStringList{"10", "11", n}));
}

// Each row gives who calls, what is run and a part of the expected message. The test looks for
// that part anywhere in the message, so a beginning such as "You may not run" is enough.
void tst_CloudPeerLevels::refusedCalls_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("refusal");

    // Students change no levels, as they change no other of the school's own tables.
    const QString studentRefusal = QStringLiteral("You may not run");
    QTest::newRow("a student's copy") << "student" << "EXECUTE PROCEDURE PROC_LEVEL_COPY(10, 9, 1000500)"
                                      << studentRefusal;
    QTest::newRow("a student's copy to a syllabus")
        << "student" << "EXECUTE PROCEDURE PROC_LEVEL_COPY_TO_SYLLABUS(10, 9, 1000500, 7, 'Mine')" << studentRefusal;
    QTest::newRow("a student's move up") << "student" << "EXECUTE PROCEDURE LEVEL_MOVEUP(5, 900, 2)" << studentRefusal;
    // Firebird takes a quoted name in capitals for the same procedure, so quoting it must lead to
    // the same refusal.
    QTest::newRow("a student's move down")
        << "student" << "EXECUTE PROCEDURE \"LEVEL_MOVEDOWN\"(5, 900, 1)" << studentRefusal;
    // The procedures and functions behind them are not on the list.
    const QString notSupplied = QStringLiteral("Only queries, changes of rows and the supplied procedures are served.");
    // These rows use the teacher, who may copy and move levels, so the refusal comes from what is
    // called and not from who calls it.
    QTest::newRow("the swap behind the moves")
        << "teacher" << "EXECUTE PROCEDURE LEVEL_SWAP_NEIGHBOUR(5, 900, 2, -1)" << notSupplied;
    QTest::newRow("the deletion behind the trigger")
        << "teacher" << "EXECUTE PROCEDURE LEVEL_ROWS_DELETE('Z_FIX', 10)" << notSupplied;
    // A SELECT is a kind of statement that is served, so here the function inside it has to be
    // noticed. RDB$DATABASE is Firebird's system table of one row.
    QTest::newRow("the name check") << "teacher" << "SELECT LEVEL_ROWS_TABLE('Z_FIX') FROM RDB$DATABASE"
                                    << "LEVEL_ROWS_TABLE is not open to clients.";
}

// A refused call changes nothing.
void tst_CloudPeerLevels::refusedCalls()
{
    QFETCH(QString, login);
    QFETCH(QString, statement);
    QFETCH(QString, refusal);

    const QSqlDatabase teacher = signIn(QStringLiteral("teacher"));
    QVERIFY(teacher.isOpen());
    // One line for each level with its number, its position and its count of level-table rows, for
    // example "10|1|1". A copy would add a line, a move would change a position, and a deletion of
    // level-table rows would lower a count.
    const QString state = QStringLiteral("SELECT L.LEVEL_DEF_NUM, L.LEVEL_SEQ_NUM, (SELECT COUNT(*) FROM Z_FIX Z WHERE "
                                         "Z.LEVEL_DEF_NUM = L.LEVEL_DEF_NUM) FROM G_LEVEL L ORDER BY 1");
    const QStringList before = rows(teacher, state);
    // rows() returns a single string when its query fails, and the same error twice would compare
    // as equal below. Two lines or more rule that out.
    QVERIFY(before.size() >= 2);

    // The teacher's rows use the connection already open, because a second sign-in would take the
    // same connection name.
    const QSqlDatabase cloud = login == QLatin1String("teacher") ? teacher : signIn(login);
    QVERIFY(cloud.isOpen());
    TTaskResult result;
    TSqlQuery query(cloud);
    QVERIFY(!query.exec(result, statement));
    // Without this check a statement that failed for another reason, such as a misspelt name,
    // would pass as refused.
    QVERIFY2(result.fullMessage().contains(refusal), qPrintable(result.fullMessage()));
    // The state is read as the teacher again, so both lists come from the same account even when a
    // student made the call.
    QCOMPARE(rows(teacher, state), before);
}

QTEST_MAIN(tst_CloudPeerLevels)
#include "tst_cloud_peer_levels.moc"
