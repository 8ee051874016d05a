// Requests answered by the stand-in's workers at once: a slow statement holds only the
// worker it runs on, and one over the time limit is cancelled and its transaction rolled
// back. Driven over HTTPS with protocol documents, so that a request can be left pending
// while others are sent.

#include "cloud_peer_fixture.h"
#include "database/http_ibase_common/cloud_login_data.h"
#include "database/http_ibase_common/cloud_settings.h"
#include "database/http_ibase_common/request_base.h"
#include "test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslConfiguration>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

#include <memory>

using THttpIBase::RequestBase;

namespace {

const QList<TCloudPeerProcess::Account> Accounts = {
    {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3},
};

const QStringList Fixture = {
    QStringLiteral("CREATE TABLE Z_MARK (N BIGINT NOT NULL)"),
};

// Runs for hours: the system table holds thousands of rows. The alias names the statement
// for the monitoring query below, which does not hold the name itself.
const QString SlowCount = QStringLiteral("SELECT COUNT(*) AS SLOW_MARK FROM RDB$RELATION_FIELDS A "
                                         "CROSS JOIN RDB$RELATION_FIELDS B CROSS JOIN RDB$RELATION_FIELDS C");
const QString SlowRunning = QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND "
                                           "MON$SQL_TEXT CONTAINING 'AS SLOW' || '_MARK'");
// An answer the workers give in far less than this, also on a loaded machine.
constexpr int AnswerWaitMs = 60000;

// One signed-in client of the service over a connection of its own.
class TClient
{
public:
    TClient(const TCloudPeerProcess &peer, const QSslConfiguration &tls)
        : mPeer(peer)
        , mTls(tls)
    {
    }

    bool signIn(const TCloudPeerProcess::Account &account, QString *error)
    {
        mLogin.schoolCode = QStringLiteral("DEMO");
        QDomDocument start;
        QDomElement root = RequestBase::newRequestDoc(start, QStringLiteral("start"), mLogin, 2);
        root.setAttribute(QStringLiteral("loginName"), account.loginName);
        root.setAttribute(QStringLiteral("password"), account.password);
        QDomDocument answer;
        if (!answerOf(post(RequestBase::documentBytes(start)), QStringLiteral("start"), answer, error))
            return false;
        mLogin.userNum = RequestBase::intAttribute(answer.documentElement(), QStringLiteral("userNum"), -2);
        mLogin.sessionId = answer.documentElement().attribute(QStringLiteral("sessionId"));
        return !mLogin.sessionId.isEmpty();
    }

    // A request of one statement, sent now; its answer comes to the reply.
    QNetworkReply *postStatement(const QString &statement)
    {
        QDomDocument document;
        RequestBase base;
        base.writeStatement(RequestBase::newRequestDoc(document, QStringLiteral("sql"), mLogin, 2), statement, {});
        return post(RequestBase::documentBytes(document));
    }

    // A transaction document of the statements, sent now.
    QNetworkReply *postTransaction(const QStringList &statements)
    {
        QDomDocument document;
        QDomElement root = RequestBase::newRequestDoc(document, QStringLiteral("transaction"), mLogin, 2);
        RequestBase base;
        for (const QString &statement : statements) {
            QDomElement element = document.createElement(QStringLiteral("sql"));
            root.appendChild(element);
            base.writeStatement(element, statement, {});
        }
        return post(RequestBase::documentBytes(document));
    }

    // The first value of the statement's answer; empty with the reason when it failed.
    QString firstValue(const QString &statement, QString *error)
    {
        QDomDocument answer;
        if (!answerOf(postStatement(statement), QStringLiteral("sql"), answer, error))
            return QString();
        const QDomElement value = answer.elementsByTagName(QStringLiteral("value")).at(0).toElement();
        if (value.isNull())
            *error = QStringLiteral("no value in the answer");
        return value.attribute(QStringLiteral("v"), value.text());
    }

    // Waits for the reply's answer and reads it; false with the reason, also for an error
    // document (whose message is then the reason).
    static bool answerOf(QNetworkReply *reply, const QString &requestName, QDomDocument &answer, QString *error)
    {
        const std::unique_ptr<QNetworkReply> owned(reply);
        if (!reply->isFinished() && !QSignalSpy(reply, &QNetworkReply::finished).wait(AnswerWaitMs)) {
            *error = QStringLiteral("no answer");
            return false;
        }
        RequestBase base;
        if (!base.readResponse(reply->readAll(), requestName, TCloudSettings::builtIn().responseKey, answer)) {
            *error = base.message();
            return false;
        }
        return true;
    }

private:
    QNetworkReply *post(const QByteArray &body)
    {
        QNetworkRequest request(mPeer.entryPoint());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
        request.setSslConfiguration(mTls);
        request.setTransferTimeout(0);
        return mNetwork.post(request, body);
    }

    const TCloudPeerProcess &mPeer;
    QSslConfiguration mTls;
    QNetworkAccessManager mNetwork;
    TCloudLoginData mLogin;
};

} // namespace

class tst_CloudPeerWorkers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void slowStatementHoldsOnlyItsWorker();
    void statementOverTheLimitIsCancelled_data();
    void statementOverTheLimitIsCancelled();

private:
    std::unique_ptr<TCloudPeerProcess> serve(const QString &name, const QStringList &arguments);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    QSslConfiguration mTls = QSslConfiguration::defaultConfiguration();
    // A service of four workers and the default time limit, and one that cancels a
    // statement after a second.
    std::unique_ptr<TCloudPeerProcess> mWorkers;
    std::unique_ptr<TCloudPeerProcess> mLimited;
};

std::unique_ptr<TCloudPeerProcess> tst_CloudPeerWorkers::serve(const QString &name, const QStringList &arguments)
{
    QString error;
    const QString path = mFolder.filePath(name + QStringLiteral(".fdb"));
    if (!TCloudPeerFixture::prepareDatabase(path, Accounts, Fixture, &error)) {
        qWarning().noquote() << error;
        return nullptr;
    }
    std::unique_ptr<TCloudPeerProcess> peer = TCloudPeerFixture::serve(path, mAuthority, &error, arguments);
    if (!peer)
        qWarning().noquote() << error;
    return peer;
}

void tst_CloudPeerWorkers::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(mAuthority.create(mFolder.path(), QStringLiteral("workers"), &error), qPrintable(error));
    mTls.addCaCertificates(mAuthority.caCertificateFile());
    mWorkers = serve(QStringLiteral("workers"), {QStringLiteral("--workers"), QStringLiteral("4")});
    QVERIFY(mWorkers);
    mLimited = serve(QStringLiteral("limited"), {QStringLiteral("--statement-time-limit"), QStringLiteral("1")});
    QVERIFY(mLimited);
}

void tst_CloudPeerWorkers::cleanupTestCase()
{
    mWorkers.reset();
    mLimited.reset();
}

// While one client's statement runs, another client's statement is answered: the
// monitoring tables, read by the second client, show the first one running then.
void tst_CloudPeerWorkers::slowStatementHoldsOnlyItsWorker()
{
    TClient slow(*mWorkers, mTls);
    TClient other(*mWorkers, mTls);
    QString error;
    QVERIFY2(slow.signIn(Accounts.constFirst(), &error), qPrintable(error));
    QVERIFY2(other.signIn(Accounts.constFirst(), &error), qPrintable(error));
    const std::unique_ptr<QNetworkReply> pending(slow.postStatement(SlowCount));
    bool seenRunning = false;
    // The slow statement may not have reached the engine when the first answer comes.
    for (int attempt = 0; attempt < 100 && !seenRunning; ++attempt) {
        const QString running = other.firstValue(SlowRunning, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        seenRunning = running == QLatin1String("1");
        if (!seenRunning)
            QTest::qWait(50);
    }
    QVERIFY(seenRunning);
    QVERIFY(!pending->isFinished());
    QCOMPARE(other.firstValue(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), &error), QStringLiteral("1"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    pending->abort();
}

void tst_CloudPeerWorkers::statementOverTheLimitIsCancelled_data()
{
    QTest::addColumn<bool>("inTransaction");
    QTest::newRow("select") << false;
    QTest::newRow("transaction document") << true;
}

// The slow statement is answered with an error element that says so, what its transaction
// wrote before is rolled back, and the session's next statement runs.
void tst_CloudPeerWorkers::statementOverTheLimitIsCancelled()
{
    QFETCH(bool, inTransaction);
    TClient client(*mLimited, mTls);
    QString error;
    QVERIFY2(client.signIn(Accounts.constFirst(), &error), qPrintable(error));
    const QString before = client.firstValue(QStringLiteral("SELECT COUNT(*) FROM Z_MARK"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QNetworkReply *reply =
        inTransaction ? client.postTransaction({QStringLiteral("INSERT INTO Z_MARK (N) VALUES (1)"),
                                                QStringLiteral("INSERT INTO Z_MARK (N) ") + SlowCount})
                      : client.postStatement(SlowCount);
    QDomDocument answer;
    QVERIFY(!TClient::answerOf(reply, inTransaction ? QStringLiteral("transaction") : QStringLiteral("sql"), answer,
                               &error));
    QVERIFY2(error.contains(QLatin1String("cancelled")), qPrintable(error));
    error.clear();
    QCOMPARE(client.firstValue(QStringLiteral("SELECT COUNT(*) FROM Z_MARK"), &error), before);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_CloudPeerWorkers)
#include "tst_cloud_peer_workers.moc"
