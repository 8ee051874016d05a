// The stand-in's rules on the topic groups and topics, met through the cloud driver in a
// transaction as the Groups and Topics form writes: staff move supplied groups and set a
// supplied topic's marks and mixer, and make, rename, move and remove the school's own;
// a supplied group keeps its name, a supplied topic its name and group, and neither is
// removed. Below the teacher nothing of them is written. A refused write leaves nothing of
// its transaction.

#include "cloud_peer_fixture.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>

#include <memory>

namespace {

// The three accounts are created with the database and found again by login name in signIn(). The
// data rows expect 0 and 2 to be refused where 3 may write.
const TCloudPeerProcess::Account Student{QStringLiteral("student"), QStringLiteral("Stud3nt pass"), 0};
const TCloudPeerProcess::Account Assistant{QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2};
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

// A group and two topics of the school's own, and the supplied topic the rows change: the
// first of the supplied group 1.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO G_GROUPS (APP_NUM, GROUP_NUM, GROUP_NAME, GROUP_NAME_FORMATTED, CUSTOM_GROUP, GROUP_INDEX) "
                   "VALUES (2, 1000001, 'Own Work', 'Own^Work', 1, 900)"),
    QStringLiteral("INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME, TOPIC_NAME_FORMATTED, CUSTOM_TOPIC) "
                   "VALUES (1000001, 'Own Topic', 'Own Topic', 1)"),
    QStringLiteral("INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME, TOPIC_NAME_FORMATTED, CUSTOM_TOPIC) "
                   "VALUES (1000002, 'Spare Topic', 'Spare Topic', 1)"),
    QStringLiteral("INSERT INTO G_TOPIC_GROUPS (APP_NUM, GROUP_NUM, TOPIC_NUM, TOPIC_INDEX) VALUES (2, 1000001, 1000001, 10)"),
    QStringLiteral("INSERT INTO G_TOPIC_GROUPS (APP_NUM, GROUP_NUM, TOPIC_NUM, TOPIC_INDEX) VALUES (2, 1000001, 1000002, 20)"),
};

// A subselect in parentheses, to be appended to a statement wherever a topic number is expected.
// The database works it out each time the statement runs. It picks by TOPIC_NUM and not by
// TOPIC_INDEX, so the row that changes the order within group 1 does not change which topic is
// meant.
const QString Supplied = QStringLiteral("(SELECT MIN(TOPIC_NUM) FROM G_TOPIC_GROUPS WHERE APP_NUM = 2 AND GROUP_NUM = 1)");

} // namespace

// The rows share one service and one database and run in the order they are added, so a committed
// write is part of the starting point of the rows after it. Each row signs in afresh to write, and
// mReader, a separate connection, takes the snapshots and runs the probes.
class tst_CloudPeerTopicRights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void topicWrites_data();
    void topicWrites();

private:
    // What the rows could change, read through the teacher's connection.
    QStringList state();
    QStringList rows(const QSqlDatabase &database, const QString &sql);
    QSqlDatabase signIn(const QString &login);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    // Stays open from initTestCase() to cleanupTestCase(), and has to be emptied there before its
    // connection is removed.
    QSqlDatabase mReader;
    // Numbers the connection names, "topic-rights-1" being the reader's, so that a new sign-in
    // never replaces a connection still in use.
    int mConnections = 0;
};

// Returns the handle even when the connection could not be opened, after logging the reason;
// callers check isOpen(). A login other than the teacher's or the assistant's gets the student's
// account.
QSqlDatabase tst_CloudPeerTopicRights::signIn(const QString &login)
{
    const TCloudPeerProcess::Account &account = login == Teacher.loginName ? Teacher
        : login == Assistant.loginName                                     ? Assistant
                                                                           : Student;
    QString error;
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("topic-rights-%1").arg(++mConnections), *mStandIn, account, &error);
    if (!database.isOpen())
        qWarning().noquote() << login << error;
    return database;
}

// Gives one string per result row with the columns joined by a bar, such as "1|20" for a group
// number and its index. A failed statement gives one "error: ..." line, so that its reason appears
// in the failed comparison.
QStringList tst_CloudPeerTopicRights::rows(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, sql))
        return {QStringLiteral("error: ") + result.fullMessage()};
    QStringList read;
    while (query.next()) {
        QStringList values;
        // Counting the columns of the result lets the same helper read the wide snapshots and the
        // one-column probes.
        for (int column = 0; column < query.record().count(); ++column)
            values << query.value(column).toString().trimmed();
        read << values.join(QLatin1Char('|'));
    }
    return read;
}

// The snapshot covers the whole of the three tables' rows, not only the ones the statements aim
// at, so a write that reached further than meant is noticed. The sort orders make two snapshots
// comparable line by line.
QStringList tst_CloudPeerTopicRights::state()
{
    return rows(mReader, QStringLiteral("SELECT APP_NUM, GROUP_NUM, GROUP_NAME, GROUP_NAME_FORMATTED, GROUP_INDEX "
                                        "FROM G_GROUPS ORDER BY APP_NUM, GROUP_NUM"))
        + rows(mReader, QStringLiteral("SELECT TOPIC_NUM, TOPIC_NAME, TOPIC_NAME_FORMATTED, DEFAULT_MARKS, "
                                       "LIBRARY_MIDI_MIXER, CUSTOM_TOPIC FROM G_TOPICS ORDER BY TOPIC_NUM"))
        + rows(mReader, QStringLiteral("SELECT APP_NUM, GROUP_NUM, TOPIC_NUM, TOPIC_INDEX FROM G_TOPIC_GROUPS "
                                       "ORDER BY APP_NUM, GROUP_NUM, TOPIC_NUM"));
}

// Authority, service and reader are set up in this order because each needs the one before it. If
// a check fails, Qt Test runs none of the data rows.
void tst_CloudPeerTopicRights::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")),
                                                  {Student, Assistant, Teacher}, Fixture, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    mReader = signIn(Teacher.loginName);
    QVERIFY(mReader.isOpen());
}

void tst_CloudPeerTopicRights::cleanupTestCase()
{
    // A handle still held here would make Qt warn that the connection is in use when it is removed
    // below.
    mReader = QSqlDatabase();
    // This also closes the connections that the rows opened and left registered, and it does so
    // while the service is still running.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    mStandIn.reset();
}

// An empty "committed" list means the transaction has to fail with the text in "refusal";
// otherwise it has to succeed and the probe has to read exactly that list. A successful row needs
// a probe that returns something even for a removal, which is why COUNT(*) is used there.
void tst_CloudPeerTopicRights::topicWrites_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QStringList>("statements");
    // What a probe reads after a committed write; empty when the write is refused, with the
    // refusal's reason.
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QStringList>("committed");
    QTest::addColumn<QString>("refusal");

    const QStringList refused;
    // Builds the refusal for one table: supplied("G_TOPICS") gives "You may not change supplied
    // rows of G_TOPICS." The refusal below the teacher reads "You may not change G_TOPICS."
    // Neither text contains the other, so a row also tells which of the two rules stopped the
    // write.
    const auto supplied = [](const char *table) { return QStringLiteral("You may not change supplied rows of %1.").arg(QLatin1String(table)); };
    QTest::newRow("teacher moves supplied groups")
        << "teacher"
        << QStringList{"UPDATE G_GROUPS SET GROUP_INDEX = 20 WHERE APP_NUM = 2 AND GROUP_NUM = 1",
                       "UPDATE G_GROUPS SET GROUP_INDEX = 10 WHERE APP_NUM = 2 AND GROUP_NUM = 2"}
        << "SELECT GROUP_NUM, GROUP_INDEX FROM G_GROUPS WHERE APP_NUM = 2 AND GROUP_NUM IN (1, 2) ORDER BY GROUP_NUM"
        << QStringList{"1|20", "2|10"} << QString();
    // TOPIC_NAME is set to itself, which has to pass: a supplied topic's name is protected against
    // a new value, not against being listed in the update.
    QTest::newRow("teacher sets a supplied topic's marks and mixer")
        << "teacher"
        << QStringList{"UPDATE G_TOPICS SET DEFAULT_MARKS = 17, LIBRARY_MIDI_MIXER = 1, TOPIC_NAME = TOPIC_NAME "
                       "WHERE TOPIC_NUM = " + Supplied}
        << "SELECT DEFAULT_MARKS, LIBRARY_MIDI_MIXER FROM G_TOPICS WHERE TOPIC_NUM = " + Supplied
        << QStringList{"17|1"} << QString();
    // Changing the sign reverses the order, as 10 and 20 become -10 and -20 and the second then
    // sorts first. The probe counts the indexes still above zero, so it has to run before the
    // later row that puts the school's topic into group 1 at 990.
    QTest::newRow("teacher swaps supplied topics in their group")
        << "teacher"
        << QStringList{"UPDATE G_TOPIC_GROUPS SET TOPIC_INDEX = -TOPIC_INDEX WHERE APP_NUM = 2 AND GROUP_NUM = 1"}
        << "SELECT COUNT(*) FROM G_TOPIC_GROUPS WHERE APP_NUM = 2 AND GROUP_NUM = 1 AND TOPIC_INDEX > 0"
        << QStringList{"0"} << QString();
    // Only the formatted name is changed, so this shows that it is protected as the group's name
    // is.
    QTest::newRow("teacher renames a supplied group")
        << "teacher" << QStringList{"UPDATE G_GROUPS SET GROUP_NAME_FORMATTED = 'Mine' WHERE APP_NUM = 2 AND GROUP_NUM = 1"}
        << QString() << refused << supplied("G_GROUPS");
    QTest::newRow("teacher removes a supplied group")
        << "teacher" << QStringList{"DELETE FROM G_GROUPS WHERE APP_NUM = 2 AND GROUP_NUM = 7"} << QString() << refused << supplied("G_GROUPS");
    QTest::newRow("teacher renames a supplied topic")
        << "teacher" << QStringList{"UPDATE G_TOPICS SET TOPIC_NAME = 'Mine' WHERE TOPIC_NUM = " + Supplied}
        << QString() << refused << supplied("G_TOPICS");
    // The fixture's own topics carry CUSTOM_TOPIC = 1. Setting it on a supplied topic would pass
    // that topic off as the school's, so the flag is refused like the name.
    QTest::newRow("teacher makes a supplied topic the school's")
        << "teacher" << QStringList{"UPDATE G_TOPICS SET CUSTOM_TOPIC = 1 WHERE TOPIC_NUM = " + Supplied}
        << QString() << refused << supplied("G_TOPICS");
    QTest::newRow("teacher moves a supplied topic to another group")
        << "teacher" << QStringList{"UPDATE G_TOPIC_GROUPS SET GROUP_NUM = 2 WHERE APP_NUM = 2 AND TOPIC_NUM = " + Supplied}
        << QString() << refused << supplied("G_TOPIC_GROUPS");
    // The target group is the school's own, yet the write is refused, because the topic being
    // placed is a supplied one.
    QTest::newRow("teacher places a supplied topic in a second group")
        << "teacher"
        << QStringList{"INSERT INTO G_TOPIC_GROUPS (APP_NUM, GROUP_NUM, TOPIC_NUM, TOPIC_INDEX) SELECT 2, 1000001, "
                       "TOPIC_NUM, 30 FROM G_TOPICS WHERE TOPIC_NUM = " + Supplied}
        << QString() << refused << supplied("G_TOPIC_GROUPS");
    // The school's own topic goes first, and comes back with the refused removal.
    QTest::newRow("teacher's own topic renamed, then a supplied topic removed")
        << "teacher"
        << QStringList{"UPDATE G_TOPICS SET TOPIC_NAME = 'Renamed' WHERE TOPIC_NUM = 1000001",
                       "DELETE FROM G_TOPIC_GROUPS WHERE APP_NUM = 2 AND TOPIC_NUM = " + Supplied}
        << QString() << refused << supplied("G_TOPIC_GROUPS");
    // The teacher may set this same column, so the refusal comes from the assistant's account and
    // not from the column.
    QTest::newRow("assistant sets a supplied topic's marks")
        << "assistant" << QStringList{"UPDATE G_TOPICS SET DEFAULT_MARKS = 3 WHERE TOPIC_NUM = " + Supplied} << QString()
        << refused << QStringLiteral("You may not change G_TOPICS.");
    QTest::newRow("student renames the school's group")
        << "student" << QStringList{"UPDATE G_GROUPS SET GROUP_NAME = 'Ours' WHERE GROUP_NUM = 1000001"} << QString()
        << refused << QStringLiteral("You may not change G_GROUPS.");
    // The school's topic moves into supplied group 1, the reverse of the refused moves above: here
    // the topic decides, not the group it goes to. The topic has a single link, so the probe gives
    // one row, with the new group number 1 at its end.
    QTest::newRow("teacher renames and moves the school's own")
        << "teacher"
        << QStringList{"UPDATE G_GROUPS SET GROUP_NAME = 'Our Songs', GROUP_NAME_FORMATTED = 'Our^Songs' "
                       "WHERE APP_NUM = 2 AND GROUP_NUM = 1000001",
                       "UPDATE G_TOPICS SET TOPIC_NAME = 'Ear Training' WHERE TOPIC_NUM = 1000001",
                       "UPDATE G_TOPIC_GROUPS SET GROUP_NUM = 1, TOPIC_INDEX = 990 WHERE APP_NUM = 2 AND TOPIC_NUM = 1000001"}
        << "SELECT G.GROUP_NAME_FORMATTED, T.TOPIC_NAME, L.GROUP_NUM FROM G_GROUPS G, G_TOPICS T JOIN G_TOPIC_GROUPS L "
           "ON L.TOPIC_NUM = T.TOPIC_NUM WHERE G.GROUP_NUM = 1000001 AND T.TOPIC_NUM = 1000001"
        << QStringList{"Our^Songs|Ear Training|1"} << QString();
    // The link to the group goes before the topic it names. Topic 1000002 is used by no other row,
    // so removing it for good takes nothing from them.
    QTest::newRow("teacher removes the school's own topic")
        << "teacher"
        << QStringList{"DELETE FROM G_TOPIC_GROUPS WHERE TOPIC_NUM = 1000002", "DELETE FROM G_TOPICS WHERE TOPIC_NUM = 1000002"}
        << "SELECT COUNT(*) FROM G_TOPICS WHERE TOPIC_NUM = 1000002" << QStringList{"0"} << QString();
}

void tst_CloudPeerTopicRights::topicWrites()
{
    QFETCH(QString, login);
    QFETCH(QStringList, statements);
    QFETCH(QString, probe);
    QFETCH(QStringList, committed);
    QFETCH(QString, refusal);

    const QStringList before = state();
    const QSqlDatabase database = signIn(login);
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    TTaskResult result;
    // After the first failure the && skips the remaining statements and the commit, so result
    // still holds the refusal to be checked.
    bool ok = true;
    {
        // The block ends the query and the transaction before the reader looks at the tables.
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        for (const QString &statement : std::as_const(statements))
            ok = ok && query.exec(result, statement);
        ok = ok && transaction.commit(result);
    }
    if (committed.isEmpty()) {
        QVERIFY2(!ok, "the write was committed");
        QVERIFY2(result.fullMessage().contains(refusal), qPrintable(result.fullMessage()));
        // For the row that first renames the school's topic, a 'Renamed' left behind would show
        // here.
        QCOMPARE(state(), before);
        return;
    }
    QVERIFY2(ok, qPrintable(result.fullMessage()));
    QCOMPARE(rows(mReader, probe), committed);
    // Guards against a probe that was already true beforehand: a write that was accepted but
    // changed nothing in the three tables fails here even if the probe matches.
    QVERIFY(state() != before);
}

QTEST_MAIN(tst_CloudPeerTopicRights)
#include "tst_cloud_peer_topic_rights.moc"
