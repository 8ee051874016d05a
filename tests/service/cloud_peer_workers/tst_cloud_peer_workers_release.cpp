// What the workers give back: a worker without requests closes its connections of the
// access levels (opened again by the next request), and a request whose client has gone
// while it waited for a worker is dropped without running. The workers run in this
// process, on the embedded engine, so that the engine's monitoring tables show their
// attachments and statements.

#include "cloud_peer_database.h"
#include "cloud_peer_grants.h"
#include "cloud_peer_options.h"
#include "cloud_peer_workers.h"
#include "test_database.h"
#include "test_paths.h"

#include "database/http_ibase_common/cloud_login_data.h"
#include "database/http_ibase_common/cloud_settings.h"
#include "database/http_ibase_common/request_base.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

#include <future>
#include <memory>

using THttpIBase::RequestBase;

namespace {

const TCloudPeerDatabase::Account Student{QStringLiteral("student"), QStringLiteral("Stud3nt pass"),
                                          TUserAccessLevel::Student};

// Runs for hours: the system table holds thousands of rows.
const QString SlowCount = QStringLiteral("SELECT COUNT(*) AS SLOW_MARK FROM RDB$RELATION_FIELDS A "
                                         "CROSS JOIN RDB$RELATION_FIELDS B CROSS JOIN RDB$RELATION_FIELDS C");

constexpr int WaitMs = 30000;
constexpr int Workers = 2;

TCloudPeerHttpRequest post(const QByteArray &body)
{
    TCloudPeerHttpRequest request;
    request.method = "POST";
    request.path = "/httpibase/";
    request.body = body;
    request.clientAddress = "127.0.0.1";
    return request;
}

} // namespace

class tst_CloudPeerWorkersRelease : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void idleWorkersCloseTheirLevelConnections();
    void requestOfAGoneClientIsDropped_data();
    void requestOfAGoneClientIsDropped();

private:
    // The request document of the student's session, with the statements (a transaction
    // document for more than one, or when asked).
    QByteArray document(const QString &name, const QStringList &statements) const;
    // The answer's root element; a null one with the reason as the test's failure.
    QDomElement answerOf(const TCloudPeerHttpReply &reply, const QString &name) const;
    // The first value of the rows of a select's answer; empty when there is none.
    static QString firstValue(const QDomElement &answer);
    QString ownerValue(const QString &statement) const;

    QTemporaryDir mFolder;
    TCloudPeerDatabase mDatabase;
    std::unique_ptr<TCloudPeerWorkers> mWorkers;
    TCloudLoginData mLogin;
};

QByteArray tst_CloudPeerWorkersRelease::document(const QString &name, const QStringList &statements) const
{
    QDomDocument request;
    QDomElement root = RequestBase::newRequestDoc(request, name, mLogin, 2);
    if (name == QLatin1String("start")) {
        root.setAttribute(QStringLiteral("loginName"), Student.loginName);
        root.setAttribute(QStringLiteral("password"), Student.password);
    }
    for (const QString &statement : statements) {
        QDomElement target = root;
        if (name == QLatin1String("transaction"))
            target = root.appendChild(request.createElement(QStringLiteral("sql"))).toElement();
        RequestBase writer;
        writer.writeStatement(target, statement, {});
    }
    return RequestBase::documentBytes(request);
}

QDomElement tst_CloudPeerWorkersRelease::answerOf(const TCloudPeerHttpReply &reply, const QString &name) const
{
    RequestBase base;
    QDomDocument answer;
    if (reply.status != 200 || reply.stream
        || !base.readResponse(reply.body, name, TCloudSettings::builtIn().responseKey, answer)) {
        qWarning().noquote() << "no answer:" << reply.status << base.message() << reply.body.left(300);
        return QDomElement();
    }
    return answer.documentElement();
}

QString tst_CloudPeerWorkersRelease::firstValue(const QDomElement &answer)
{
    const QDomElement value = answer.elementsByTagName(QStringLiteral("value")).item(0).toElement();
    return value.hasAttribute(QStringLiteral("v")) ? value.attribute(QStringLiteral("v")) : value.text().trimmed();
}

QString tst_CloudPeerWorkersRelease::ownerValue(const QString &statement) const
{
    // Each statement in a transaction of its own: the monitoring tables are read anew.
    QSqlQuery query(mDatabase.connection());
    if (!query.exec(statement) || !query.next())
        return QStringLiteral("error: ") + query.lastError().text();
    return query.value(0).toString().trimmed();
}

void tst_CloudPeerWorkersRelease::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    bool created = false;
    QVERIFY2(mDatabase.open(mFolder.filePath(QStringLiteral("school.fdb")), kdTestPath(KD_PACKAGED_DATABASE),
                            &created, &error),
             qPrintable(error));
    QVERIFY2(mDatabase.addAccount(Student, &error), qPrintable(error));
    // Two workers, that close their level connections after half a second without a
    // request, and cancel a statement after 5 s.
    TCloudPeerOptions options;
    options.version = RequestBase::protocolVersion();
    options.workers = Workers;
    options.idleLevelConnectionsMs = 500;
    options.statementTimeLimitSecs = 5;
    mWorkers = std::make_unique<TCloudPeerWorkers>(options, mDatabase.connection());
    QVERIFY2(mWorkers->start(0, &error), qPrintable(error));
    mLogin.schoolCode = QStringLiteral("DEMO");
    const QDomElement started = answerOf(mWorkers->answer(post(document(QStringLiteral("start"), {}))),
                                         QStringLiteral("start"));
    mLogin.userNum = RequestBase::intAttribute(started, QStringLiteral("userNum"), -2);
    mLogin.sessionId = started.attribute(QStringLiteral("sessionId"));
    QVERIFY(!mLogin.sessionId.isEmpty());
}

void tst_CloudPeerWorkersRelease::cleanupTestCase()
{
    mWorkers.reset();
    mDatabase.close();
}

// The attachment a student's statement ran on is gone once the workers have been idle,
// and the next statement runs on a new one.
void tst_CloudPeerWorkersRelease::idleWorkersCloseTheirLevelConnections()
{
    const QByteArray ownConnection =
        document(QStringLiteral("sql"), {QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")});
    const QString first = firstValue(answerOf(mWorkers->answer(post(ownConnection)), QStringLiteral("sql")));
    QVERIFY(!first.isEmpty());
    const QString attached =
        QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1 AND MON$USER = '%2'")
            .arg(first, TCloudPeerGrants::userName(TUserAccessLevel::Student));
    QVERIFY(QTest::qWaitFor([&] { return ownerValue(attached) == QLatin1String("0"); }, WaitMs));
    const QString next = firstValue(answerOf(mWorkers->answer(post(ownConnection)), QStringLiteral("sql")));
    QVERIFY(!next.isEmpty());
    QVERIFY(next != first);
}

void tst_CloudPeerWorkersRelease::requestOfAGoneClientIsDropped_data()
{
    QTest::addColumn<bool>("clientGone");
    QTest::newRow("client gone") << true;
    QTest::newRow("client there") << false;
}

// Slow statements hold the student's share of the workers (one of two); the practice
// write of the student's session waits behind them. Its client gone, the write is dropped at once and never runs; a client
// still there gets the write's answer once the slow statements are cancelled.
void tst_CloudPeerWorkersRelease::requestOfAGoneClientIsDropped()
{
    QFETCH(bool, clientGone);
    const int marker = clientGone ? 4321 : 4322;
    std::vector<std::future<TCloudPeerHttpReply>> slow;
    const QByteArray slowBody = document(QStringLiteral("sql"), {SlowCount});
    for (int index = 0; index < TCloudPeerWorkers::userShare(Workers); ++index)
        slow.push_back(std::async(std::launch::async, [this, slowBody] { return mWorkers->answer(post(slowBody)); }));
    // The mark in two pieces, so that this statement is not counted itself.
    const QString running = QStringLiteral(
        "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$SQL_TEXT CONTAINING 'SLOW' || '_MARK'");
    QVERIFY(QTest::qWaitFor([&] { return ownerValue(running) == QString::number(slow.size()); }, WaitMs));

    const QByteArray write = document(
        QStringLiteral("transaction"),
        {QStringLiteral("INSERT INTO G_LESSON_STATS (LESSON_NUM, USER_NUM, FINISHED_TIME, TIME_SPENT_MSECS) "
                        "VALUES (1, %1, CURRENT_TIMESTAMP, %2)")
             .arg(mLogin.userNum)
             .arg(marker)});
    const TCloudPeerHttpReply reply = mWorkers->answer(post(write), [clientGone] { return clientGone; });
    QCOMPARE(reply.closeWithoutAnswer, clientGone);
    // A dropped request is let go while the slow statements run; the other is answered.
    if (clientGone)
        QCOMPARE(ownerValue(running), QString::number(slow.size()));
    else
        QVERIFY(!answerOf(reply, QStringLiteral("transaction")).isNull());
    for (std::future<TCloudPeerHttpReply> &answer : slow)
        answer.get();
    QCOMPARE(ownerValue(QStringLiteral("SELECT COUNT(*) FROM G_LESSON_STATS WHERE TIME_SPENT_MSECS = %1").arg(marker)),
             clientGone ? QStringLiteral("0") : QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(tst_CloudPeerWorkersRelease)
#include "tst_cloud_peer_workers_release.moc"
