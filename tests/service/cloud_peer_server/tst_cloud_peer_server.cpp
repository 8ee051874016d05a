// The listener's limits on what one client may cost: a body before sign-in is small, a
// request must arrive whole within the deadline however its bytes come (its handshake and
// head within a shorter one), and one client address holds only so many connections, enough
// for a school's clients behind one address; other clients are served meanwhile; a request
// whose client has gone while it waited for a worker is dropped. And it
// speaks TLS 1.2 or later only: those handshakes are made by the openssl command, since it
// can still be told to offer the old versions, which the program's own TLS library no
// longer does.

#include "cloud_peer_fixture.h"
#include "cloud_peer_raw_client.h"
#include "cloud_peer_server.h"
#include "test_database.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QSslSocket>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>

namespace {

const QList<TCloudPeerProcess::Account> Accounts = {
    {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3},
};
constexpr int PerAddress = 3;
// Clients that hold connections come from another loopback address than the one served.
const QHostAddress OtherAddress(QStringLiteral("127.0.0.2"));

} // namespace

class tst_CloudPeerServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void bodyCaps_data();
    void bodyCaps();
    void slowRequestIsCutAtTheDeadline();
    void connectionsPerAddress();
    void stalledConnectionsHoldTheirPlacesBriefly_data();
    void stalledConnectionsHoldTheirPlacesBriefly();
    void schoolOfClientsIsServed();
    void requestOfAGoneClientIsDropped();
    void tlsVersions_data();
    void tlsVersions();

private:
    // An encrypted connection from the address, or an unconnected socket when the service
    // closed it first.
    std::unique_ptr<QSslSocket> connectFrom(const TCloudPeerProcess &peer, const QHostAddress &address);
    // Whether a signed-in client is answered.
    void verifyServed(const TCloudPeerProcess &peer);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    QSslConfiguration mTls = QSslConfiguration::defaultConfiguration();
    // A service with the default limits, one with few connections per address, and one
    // with a deadline of three seconds.
    std::unique_ptr<TCloudPeerProcess> mDefault;
    std::unique_ptr<TCloudPeerProcess> mTight;
    std::unique_ptr<TCloudPeerProcess> mQuick;
};

std::unique_ptr<QSslSocket> tst_CloudPeerServer::connectFrom(const TCloudPeerProcess &peer, const QHostAddress &address)
{
    auto socket = std::make_unique<QSslSocket>();
    socket->setSslConfiguration(mTls);
    if (!socket->bind(address))
        return socket;
    QSignalSpy encrypted(socket.get(), &QSslSocket::encrypted);
    QSignalSpy disconnected(socket.get(), &QSslSocket::disconnected);
    socket->connectToHostEncrypted(peer.entryPoint().host(), peer.port());
    QTest::qWaitFor([&] { return encrypted.size() + disconnected.size() > 0
                                 || socket->state() == QAbstractSocket::UnconnectedState; },
                    TCloudPeerRawClient::AnswerWaitMs);
    return socket;
}

void tst_CloudPeerServer::verifyServed(const TCloudPeerProcess &peer)
{
    TCloudPeerRawClient client(peer, mTls);
    QString error;
    QVERIFY2(client.signIn(Accounts.constFirst(), &error), qPrintable(error));
    QCOMPARE(client.firstValue(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), &error), QStringLiteral("1"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_CloudPeerServer::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(mAuthority.create(mFolder.path(), QStringLiteral("server"), &error), qPrintable(error));
    mTls.addCaCertificates(mAuthority.caCertificateFile());
    mDefault = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("default.fdb")), Accounts, {},
                                                  mAuthority, &error, {});
    QVERIFY2(mDefault, qPrintable(error));
    mTight = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("tight.fdb")), Accounts, {},
                                                mAuthority, &error,
                                                {QStringLiteral("--max-connections-per-address"),
                                                 QString::number(PerAddress)});
    QVERIFY2(mTight, qPrintable(error));
    mQuick = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("quick.fdb")), Accounts, {},
                                                mAuthority, &error,
                                                {QStringLiteral("--request-deadline"), QStringLiteral("3")});
    QVERIFY2(mQuick, qPrintable(error));
}

void tst_CloudPeerServer::cleanupTestCase()
{
    mDefault.reset();
    mTight.reset();
    mQuick.reset();
}

void tst_CloudPeerServer::bodyCaps_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("padding");
    QTest::addColumn<QString>("answer");
    const int small = int(TCloudPeerServer::MaxUnsignedBodyBytes);
    QTest::newRow("sign-in within the small cap") << QStringLiteral("start") << small - 2048 << QString();
    QTest::newRow("sign-in over the small cap") << QStringLiteral("start") << small + 1 << QStringLiteral("413");
    QTest::newRow("signed-in document over the small cap") << QStringLiteral("sql") << 4 * small << QString();
    QTest::newRow("unknown session's document over the small cap")
        << QStringLiteral("unknown") << 4 * small << QStringLiteral("Your session has ended. Please sign in again.");
}

// A sign-in body past the small cap is refused with 413, and a document past it whose
// session the service does not know is answered as any request of an ended session; of
// neither is more than the head kept. A signed-in user's document may be larger.
void tst_CloudPeerServer::bodyCaps()
{
    QFETCH(QString, kind);
    QFETCH(int, padding);
    QFETCH(QString, answer);
    TCloudPeerRawClient client(*mDefault, mTls);
    QString error;
    QByteArray body;
    if (kind == QLatin1String("start")) {
        body = client.startBody(Accounts.constFirst(), padding);
    } else {
        QVERIFY2(client.signIn(Accounts.constFirst(), &error), qPrintable(error));
        const QString statement =
            QStringLiteral("SELECT 1 FROM RDB$DATABASE /* %1 */").arg(QString(padding, QLatin1Char('c')));
        body = kind == QLatin1String("sql") ? client.statementBody(statement)
                                            : client.statementBody(statement, QString(64, QLatin1Char('a')));
    }
    QVERIFY(body.size() > padding);
    std::unique_ptr<QNetworkReply> reply(client.post(body));
    QVERIFY(QSignalSpy(reply.get(), &QNetworkReply::finished).wait(TCloudPeerRawClient::AnswerWaitMs)
            || reply->isFinished());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (answer == QLatin1String("413")) {
        QCOMPARE(status, 413);
        verifyServed(*mDefault);
        return;
    }
    QCOMPARE(status, 200);
    QDomDocument document;
    const bool read = TCloudPeerRawClient::answerOf(reply.release(), kind == QLatin1String("start") ? kind
                                                                                                     : QStringLiteral("sql"),
                                                    document, &error);
    QVERIFY2(read == answer.isEmpty(), qPrintable(error));
    if (!answer.isEmpty())
        QCOMPARE(error, answer);
}

// A client that sends its request a byte at a time, never idle for long, is cut at the
// deadline, long before its request is in; another client is answered meanwhile.
void tst_CloudPeerServer::slowRequestIsCutAtTheDeadline()
{
    const QByteArray head = "POST /httpibase/ HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + QByteArray(400, 's') + "\r\n\r\n";
    std::unique_ptr<QSslSocket> slow = connectFrom(*mQuick, OtherAddress);
    QVERIFY(slow->isEncrypted());
    qsizetype sent = 0;
    QTimer trickle;
    connect(&trickle, &QTimer::timeout, this, [&] {
        if (sent < head.size() && slow->state() == QAbstractSocket::ConnectedState)
            sent += slow->write(head.mid(sent, 1));
    });
    trickle.start(100);
    verifyServed(*mQuick);
    // At 10 bytes a second the head takes 40 s.
    QTRY_VERIFY_WITH_TIMEOUT(slow->state() == QAbstractSocket::UnconnectedState, TCloudPeerRawClient::AnswerWaitMs);
    QVERIFY2(sent < head.size(), qPrintable(QString::number(sent)));
    QVERIFY(sent > 0);
}

// Connections held from one address up to its limit keep no one else out; one more from
// that address is closed at once.
void tst_CloudPeerServer::connectionsPerAddress()
{
    std::vector<std::unique_ptr<QSslSocket>> held;
    for (int i = 0; i < PerAddress; ++i) {
        held.push_back(connectFrom(*mTight, OtherAddress));
        QVERIFY(held.back()->isEncrypted());
    }
    const std::unique_ptr<QSslSocket> oneMore = connectFrom(*mTight, OtherAddress);
    QVERIFY(!oneMore->isEncrypted());
    verifyServed(*mTight);
    for (const std::unique_ptr<QSslSocket> &socket : held)
        QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);
}

void tst_CloudPeerServer::stalledConnectionsHoldTheirPlacesBriefly_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("nothing sent") << QByteArray();
    // The first bytes of a TLS client hello that announces 200 bytes.
    QTest::newRow("half a TLS hello") << QByteArray::fromHex("16030100c8010000c40303") + QByteArray(20, '\x5a');
}

// Connections from the clients' own address that never finish their handshake keep no one
// out, and are closed at the deadline of the handshake and head (5 s), long before the
// request's deadline (30 s).
void tst_CloudPeerServer::stalledConnectionsHoldTheirPlacesBriefly()
{
    QFETCH(QByteArray, sent);
    constexpr int Stalled = 100;
    std::vector<std::unique_ptr<QTcpSocket>> stalled;
    for (int i = 0; i < Stalled; ++i) {
        stalled.push_back(std::make_unique<QTcpSocket>());
        stalled.back()->connectToHost(mDefault->entryPoint().host(), mDefault->port());
    }
    for (const std::unique_ptr<QTcpSocket> &socket : stalled) {
        QVERIFY(socket->state() == QAbstractSocket::ConnectedState || socket->waitForConnected(10000));
        if (!sent.isEmpty())
            socket->write(sent);
    }
    verifyServed(*mDefault);
    const auto allClosed = [&stalled] {
        return std::all_of(stalled.cbegin(), stalled.cend(), [](const std::unique_ptr<QTcpSocket> &socket) {
            return socket->state() == QAbstractSocket::UnconnectedState;
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(allClosed(), 20000);
    verifyServed(*mDefault);
}

// A school's clients at once, all from one address: 200 clients sign in together, then ask
// a query together, and every one is answered.
void tst_CloudPeerServer::schoolOfClientsIsServed()
{
    constexpr int Clients = 200;
    std::vector<std::unique_ptr<TCloudPeerRawClient>> clients;
    std::vector<QNetworkReply *> replies;
    for (int i = 0; i < Clients; ++i) {
        clients.push_back(std::make_unique<TCloudPeerRawClient>(*mDefault, mTls));
        replies.push_back(clients.back()->post(clients.back()->startBody(Accounts.constFirst())));
    }
    QStringList failures;
    for (int i = 0; i < Clients; ++i) {
        QString error;
        if (!clients[size_t(i)]->takeSignIn(replies[size_t(i)], &error))
            failures << error;
    }
    QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 not signed in: %2").arg(failures.size()).arg(failures.value(0))));
    replies.clear();
    for (const std::unique_ptr<TCloudPeerRawClient> &client : clients)
        replies.push_back(client->postStatement(QStringLiteral("SELECT 1 FROM RDB$DATABASE")));
    for (QNetworkReply *reply : replies) {
        QDomDocument answer;
        QString error;
        if (!TCloudPeerRawClient::answerOf(reply, QStringLiteral("sql"), answer, &error))
            failures << error;
    }
    QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 not answered: %2").arg(failures.size()).arg(failures.value(0))));
}

// A request that waits for a worker is dropped once its client has closed the connection:
// of two workers, the teacher's share is one, held by a statement that runs until the limit
// of 10 s cancels it; the teacher's practice write from another session waits behind it,
// and its client goes. The write never runs: had it waited on, it would have run as soon as
// the slow statement was cancelled, before the teacher's next request, which the same share
// holds back until then.
void tst_CloudPeerServer::requestOfAGoneClientIsDropped()
{
    QString error;
    const std::unique_ptr<TCloudPeerProcess> peer = TCloudPeerFixture::prepareAndServe(
        mFolder.filePath(QStringLiteral("gone.fdb")), Accounts, {}, mAuthority, &error,
        {QStringLiteral("--workers"), QStringLiteral("2"), QStringLiteral("--statement-time-limit"),
         QStringLiteral("10")});
    QVERIFY2(peer, qPrintable(error));
    TCloudPeerRawClient slow(*peer, mTls);
    TCloudPeerRawClient leaving(*peer, mTls);
    QVERIFY2(slow.signIn(Accounts.constFirst(), &error), qPrintable(error));
    QVERIFY2(leaving.signIn(Accounts.constFirst(), &error), qPrintable(error));
    const auto whollySent = [](QNetworkReply *reply) {
        auto sent = std::make_shared<bool>(false);
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [sent](qint64 done, qint64 total) {
            *sent = *sent || (total > 0 && done == total);
        });
        return QTest::qWaitFor([sent] { return *sent; }, TCloudPeerRawClient::AnswerWaitMs);
    };
    QNetworkReply *held = slow.postStatement(QStringLiteral(
        "SELECT COUNT(*) FROM RDB$RELATION_FIELDS A CROSS JOIN RDB$RELATION_FIELDS B CROSS JOIN RDB$RELATION_FIELDS C"));
    QVERIFY(whollySent(held));
    const std::unique_ptr<QNetworkReply> write(leaving.postTransaction(
        {QStringLiteral("INSERT INTO G_LESSON_STATS (LESSON_NUM, USER_NUM, FINISHED_TIME, TIME_SPENT_MSECS) "
                        "SELECT 1, USER_NUM, CURRENT_TIMESTAMP, 4321 FROM G_USER WHERE LOGIN_NAME = '%1'")
             .arg(Accounts.constFirst().loginName)}));
    QVERIFY(whollySent(write.get()));
    QVERIFY(!held->isFinished());
    write->abort();
    QDomDocument answer;
    QVERIFY(!TCloudPeerRawClient::answerOf(held, QStringLiteral("sql"), answer, &error));
    QVERIFY2(error.contains(QLatin1String("cancelled")), qPrintable(error));
    error.clear();
    QCOMPARE(slow.firstValue(QStringLiteral("SELECT COUNT(*) FROM G_LESSON_STATS WHERE TIME_SPENT_MSECS = 4321"), &error),
             QStringLiteral("0"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_CloudPeerServer::tlsVersions_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("TLS 1.0") << "-tls1" << false;
    QTest::newRow("TLS 1.1") << "-tls1_1" << false;
    QTest::newRow("TLS 1.2") << "-tls1_2" << true;
    QTest::newRow("TLS 1.3") << "-tls1_3" << true;
}

void tst_CloudPeerServer::tlsVersions()
{
    QFETCH(QString, version);
    QFETCH(bool, accepted);

    QProcess client;
    client.setProcessChannelMode(QProcess::MergedChannels);
    // Security level 0 lets the client offer the old versions and their ciphers at all.
    client.start(QStringLiteral("openssl"),
                 {QStringLiteral("s_client"), QStringLiteral("-connect"),
                  QStringLiteral("127.0.0.1:%1").arg(mDefault->port()), version, QStringLiteral("-cipher"),
                  QStringLiteral("DEFAULT@SECLEVEL=0"), QStringLiteral("-CAfile"), mAuthority.caCertificateFile(),
                  QStringLiteral("-verify_return_error")});
    QVERIFY2(client.waitForStarted(), qPrintable(client.errorString()));
    client.closeWriteChannel();
    QVERIFY(client.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(client.readAll());
    QCOMPARE(client.exitCode() == 0, accepted);
    // A handshake that completed names the protocol it agreed on.
    QCOMPARE(output.contains(QRegularExpression(QStringLiteral("New, TLSv1\\.[23], Cipher is"))), accepted);
}

QTEST_GUILESS_MAIN(tst_CloudPeerServer)
#include "tst_cloud_peer_server.moc"
