/*
 * Drives the cloud request transport end to end against peers on this machine and checks what a
 * caller sees: the returned flag, the parsed response, the task result and the connection's last
 * error. Most tests start a peer process or a small in-process HTTP server, point a fixture's
 * transport at its port and send one request. Some tests step in during the wait or the parse,
 * from a timer or the wait hook, to cancel, nest a request or expire the time-out. The current
 * transport settings and the default TLS configuration are shared by all tests: the first is
 * restored after each test, the second is set up once before them. The URL and error mapping rules
 * are checked by data tables without any connection.
 */
#include "cloud_peer_process.h"
#include "peer_certificate_authority.h"

#include "../cloud_interaction_recorders.h"

#include "database/http_ibase/cloud_transport_settings.h"
#include "database/http_ibase/cloud_trust.h"
#include "database/http_ibase/endpoint_policy.h"
#include "database/http_ibase/request_transport.h"
#include "database/http_ibase_common/cloud_login_data.h"
#include "database/http_ibase_common/request_base.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtCore/QXmlStreamReader>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

#include <memory>

using THttpIBase::TEndpointPolicy;
using THttpIBase::TRequestTransport;

namespace {

// A transport as a driver holds it: its task result and the connection's last error.
struct TTransportFixture
{
    // The transport holds a reference to this result and its callback writes lastError through the
    // captured this. Both members therefore stand before the transport, so that they are built
    // first and destroyed last. A fixture must stay where it was built, since a copy's or moved
    // object's callback would still write to the old one.
    TTaskResult taskResult;
    QSqlError lastError;
    TRequestTransport transport{taskResult, [this](const QSqlError &error) { lastError = error; }};
};

// The smallest request the streaming tests need: a sql root with the client version. Its response
// is expected under the root tag sqlResponse.
QDomDocument sqlRequest()
{
    QDomDocument document;
    document.setContent(QByteArrayLiteral("<?xml version=\"1.0\"?><sql version=\"1025\"/>"));
    return document;
}

// A SELECT response of rows numbered from 1.
QByteArray rowsBody(int rowCount)
{
    // The recordcount and the number of record elements both come from rowCount, so the body
    // agrees with itself. Each row carries one value as an attribute and one as text, so both
    // notations are read.
    QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sqlResponse version=\"1025\" fieldcount=\"2\" "
                      "recordcount=\"" + QByteArray::number(rowCount) + "\">\n <fields>\n  <field name=\"N\" "
                      "type=\"int\" len=\"4\"/>\n  <field name=\"T\" type=\"string\" len=\"20\"/>\n </fields>\n";
    // Row 2 becomes v="2" and the text "row &amp;amp; 2", which reads back as "row & 2". With a
    // rowCount of 0 the loop adds nothing and the body holds just its field list.
    for (int row = 1; row <= rowCount; ++row)
        body += " <record>\n  <value v=\"" + QByteArray::number(row) + "\"/>\n  <value>row &amp; " +
                QByteArray::number(row) + "</value>\n </record>\n";
    return body + "</sqlResponse>\n";
}

// Builds a login request from made-up credentials. Each call returns a new document, so a test may
// send several without one affecting the other.
QDomDocument startRequest()
{
    TCloudLoginData loginData;
    loginData.schoolCode = QStringLiteral("DEMO");
    loginData.loginName = QStringLiteral("teacher");
    loginData.password = QStringLiteral("secret password");
    QDomDocument document;
    // The root is a handle into the document, not a copy: the attributes and the build element
    // added below through it end up in the document that is returned.
    QDomElement root = THttpIBase::RequestBase::newRequestDoc(document, QStringLiteral("start"), loginData, 2);
    root.setAttribute(QStringLiteral("loginName"), loginData.loginName);
    root.setAttribute(QStringLiteral("password"), loginData.password);
    QDomElement build = document.createElement(QStringLiteral("build"));
    build.appendChild(document.createTextNode(QStringLiteral("cloud")));
    root.appendChild(build);
    return document;
}

// Stands for a shared progress window that offers a Cancel button.
class TCancelButton : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    // Tests emit this themselves, in place of a click; a recording progress object is given the
    // button so that the transport can hear it.
    void cancelled();
};

// Answers one HTTP request on the loopback with a fixed body.
class TCannedHttpServer : public QTcpServer
{
public:
    // No port is passed to listen, so the system picks a free one and tests read it from
    // serverPort(). A failed listen is not reported here; each test checks isListening() before it
    // sends.
    explicit TCannedHttpServer(const QByteArray &body)
    {
        listen(QHostAddress::LocalHost);
        // The body is captured by value, because the reply is written later from the event loop.
        // The same body goes to every new connection, so one server can serve several requests in
        // turn.
        connect(this, &QTcpServer::newConnection, this, [this, body] {
            QTcpSocket *socket = nextPendingConnection();
            // The buffer is shared by all readyRead calls of one connection, as a request may
            // arrive in several pieces. The lambda connected below owns it, so it goes away with
            // the socket.
            auto request = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket, [socket, body, request] {
                request->append(socket->readAll());
                // Until the blank line after the headers has arrived the length cannot be known,
                // so the handler returns and waits for the next piece.
                const qsizetype headerEnd = request->indexOf("\r\n\r\n");
                if (headerEnd < 0)
                    return;
                const QByteArray lengthHeader = "content-length:";
                // The search runs on a lower-case copy because header names have no fixed case.
                // Lower-casing bytes keeps their positions, so the index found is valid in the
                // original request too.
                const qsizetype at = request->toLower().indexOf(lengthHeader);
                if (at >= 0) {
                    const qsizetype start = at + lengthHeader.size();
                    // Takes the text between the colon and the end of the line: "Content-Length:
                    // 250" gives " 250", trimmed to 250. Text that is not a number would give 0.
                    const int length = request->mid(start, request->indexOf("\r\n", start) - start).trimmed().toInt();
                    // The 4 is the blank line's own length. With headers ending at index 180 and a
                    // length of 250, the reply waits until 434 bytes are there; replying and
                    // closing earlier could break off a client that is still sending.
                    if (request->size() < headerEnd + 4 + length)
                        return;
                }
                // The reply states its exact length and announces the close, so the client can
                // tell a complete body from a dropped connection even when the XML inside is cut
                // short on purpose.
                QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: ";
                reply += QByteArray::number(body.size());
                reply += "\r\nConnection: close\r\n\r\n";
                reply += body;
                socket->write(reply);
                // Closes only after the pending reply bytes have been written, so the client gets
                // the whole body. The next request needs a new connection.
                socket->disconnectFromHost();
            });
        });
    }
};

} // namespace

// Qt Test runs each private slot as a test. A slot with the suffix _data fills the table for the
// slot of the same name, which then runs once per row, with cleanup() after every row.
class tst_HttpIBaseTransport : public QObject
{
    Q_OBJECT

private:
    // The caller owns the peer, so the process object lives as long as the test that asked for it.
    // A null authority means the trusted one, which cannot be named as a default argument because
    // it is a member.
    std::unique_ptr<TCloudPeerProcess> startPeer(const QStringList &arguments,
                                                 const TPeerCertificateAuthority *authority = nullptr);
    // Checks that the two places an error is reported, the task result and the last error, carry
    // the same message and the expected kinds.
    void verifyFailure(const TTransportFixture &fixture, const QString &message, TErrorType errorType,
                       QSqlError::ErrorType sqlErrorType);

    // Holds the certificate files of both authorities. It is declared first so that it is
    // destroyed, and its files removed, after the objects that refer to them.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mTrusted;
    // Never installed as trusted; used to sign the server certificate of the peer that must be
    // refused.
    TPeerCertificateAuthority mUntrusted;
    // The base settings, with the trusted authority's file filled in. Tests change a copy and make
    // that current, so this stays fit for restoring.
    TCloudTransportSettings mSettings;

private Q_SLOTS:
    // Runs once, before the first test. If a check in it fails, Qt Test does not run the tests,
    // which would otherwise fail for want of certificates.
    void initTestCase();
    // Runs after each test and each data row, also after a failed one.
    void cleanup();

    void answeredRequest();
    void cancelBySharedProgressWindow();
    void ownProgressWindow();
    void connectionRefused();
    void endpointPolicy_data();
    void endpointPolicy();
    void redirectPolicy_data();
    void redirectPolicy();
    void hostUrl_data();
    void hostUrl();
    void nestedRequest();
    void nestedRequestWhileParsing();
    void plainHttp_data();
    void plainHttp();
    void networkErrors_data();
    void networkErrors();
    void redirects_data();
    void redirects();
    void scrambledResponse_data();
    void scrambledResponse();
    void serverAnswers_data();
    void serverAnswers();
    void streamedResponses_data();
    void streamedResponses();
    void cancelWhileReadingStreamedRows_data();
    void cancelWhileReadingStreamedRows();
    void timeout();
    void trust();
    void untrustedCertificate();
};

std::unique_ptr<TCloudPeerProcess> tst_HttpIBaseTransport::startPeer(const QStringList &arguments,
                                                                     const TPeerCertificateAuthority *authority)
{
    if (!authority)
        authority = &mTrusted;
    // A plain HTTP peer gets no certificate arguments; every other peer serves TLS with the
    // certificate and key of the chosen authority.
    QStringList all = arguments;
    if (!arguments.contains(QStringLiteral("--plain-http")))
        all << QStringLiteral("--cert") << authority->serverCertificateFile() << QStringLiteral("--key")
            << authority->serverKeyFile();
    auto peer = std::make_unique<TCloudPeerProcess>();
    QString error;
    // QVERIFY returns without a value and so cannot be used in a function that returns a pointer.
    // The reason is printed here and null returned, and each caller verifies the pointer before
    // using it.
    if (!peer->start(all, &error)) {
        qWarning().noquote() << error;
        return nullptr;
    }
    return peer;
}

// A failed comparison returns from this helper only. The test is then marked as failed, but the
// caller goes on with its next statement.
void tst_HttpIBaseTransport::verifyFailure(const TTransportFixture &fixture, const QString &message,
                                           TErrorType errorType, QSqlError::ErrorType sqlErrorType)
{
    QCOMPARE(fixture.taskResult.message(), message);
    QCOMPARE(fixture.taskResult.errorType(), errorType);
    // The driver text must equal the task result's message exactly, so that code reading either
    // one tells the user the same.
    QCOMPARE(fixture.lastError.driverText(), message);
    QCOMPARE(fixture.lastError.type(), sqlErrorType);
}

void tst_HttpIBaseTransport::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    // The authorities must be created before the settings are filled in, since those name the
    // certificate file written here.
    QVERIFY2(mTrusted.create(mFolder.path(), QStringLiteral("trusted"), &error), qPrintable(error));
    QVERIFY2(mUntrusted.create(mFolder.path(), QStringLiteral("untrusted"), &error), qPrintable(error));
    mSettings.developerCaFile = mTrusted.caCertificateFile();
    // Adds the trusted authority to the default TLS configuration of the process. This must come
    // before the first connection, or the peers' certificates would be refused.
    QVERIFY2(TCloudTrust::install(mSettings, &error), qPrintable(error));
    TCloudTransportSettings::setCurrent(mSettings);
}

void tst_HttpIBaseTransport::cleanup()
{
    // Several tests switch on plain HTTP for the loopback or change the response key. Without this
    // reset the next test would run with those settings and its result would depend on the order
    // of tests.
    TCloudTransportSettings::setCurrent(mSettings);
}

void tst_HttpIBaseTransport::answeredRequest()
{
    // The 45 is handed to the peer to come back as an attribute of its response, which shows that
    // the parsed document is the peer's answer.
    auto peer = startPeer({QStringLiteral("--response-timeout"), QStringLiteral("45")});
    QVERIFY(peer);
    TTransportFixture fixture;
    fixture.transport.setCurrentHost(peer->entryPoint().toString());
    const QDomDocument request = startRequest();
    // The serialized request is kept to show that sending leaves the caller's document as it was,
    // so the same document can be sent again.
    const QByteArray requestBytes = request.toByteArray(1);
    QDomDocument response;
    // The response starts with other content, so the root tag check below also shows that a
    // successful request replaces what was there.
    response.setContent(QByteArrayLiteral("<stale/>"));

    // Twice: the second exchange goes over the connection the first left open.
    for (int round = 0; round < 2; ++round) {
        QVERIFY2(fixture.transport.sendRequest(request, response), qPrintable(fixture.taskResult.fullMessage()));
        QVERIFY(fixture.taskResult.isOk());
        QVERIFY(!fixture.lastError.isValid());
        const QDomElement root = response.documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("startResponse"));
        QCOMPARE(root.attribute(QStringLiteral("version")), QStringLiteral("1025"));
        QCOMPARE(root.attribute(QStringLiteral("school")), QStringLiteral("DEMO"));
        QCOMPARE(root.attribute(QStringLiteral("response_timeout_secs")), QStringLiteral("45"));
        QVERIFY(!root.attribute(QStringLiteral("sessionId")).isEmpty());
        QCOMPARE(request.toByteArray(1), requestBytes);
        QCOMPARE(fixture.transport.lastRequestName(), QStringLiteral("start"));
    }
}

void tst_HttpIBaseTransport::cancelBySharedProgressWindow()
{
    // A delay of 20 seconds leaves no doubt about the order: the Cancel comes long before any
    // answer could.
    auto peer = startPeer({QStringLiteral("--delay"), QStringLiteral("20000")});
    QVERIFY(peer);
    // A shared window offers its Cancel button: the wait takes user input and the window's
    // Cancel ends it.
    TCancelButton button;
    TRecordingProgress progress(&button);
    TTransportFixture fixture;
    fixture.transport.setCurrentHost(peer->entryPoint().toString());
    QDomDocument response;
    // A zero timer does not fire until an event loop runs. That first happens inside the wait of
    // sendRequest, so the Cancel arrives while the request is in flight.
    QTimer::singleShot(0, &button, [&button] { Q_EMIT button.cancelled(); });
    QVERIFY(!fixture.transport.sendRequest(startRequest(), response));
    verifyFailure(fixture, QStringLiteral("User cancelled"), TErrorTypeNS::etUserCancelled,
                  QSqlError::ConnectionError);
    QVERIFY(!fixture.transport.isWaiting());
    // The own window is never made ready while a shared one offers Cancel.
    QCOMPARE(progress.calls, QStringList{QStringLiteral("end")});

    // A Cancel while nothing is in flight is still recorded; the next operation clears it.
    fixture.transport.resetError();
    QVERIFY(fixture.taskResult.isOk());
    Q_EMIT button.cancelled();
    QCOMPARE(fixture.taskResult.errorType(), TErrorTypeNS::etUserCancelled);
    fixture.transport.resetError();
    QVERIFY(fixture.taskResult.isOk());
    QVERIFY(!fixture.lastError.isValid());
}

void tst_HttpIBaseTransport::ownProgressWindow()
{
    // Without a shared window the connection's own window is made ready with its message
    // and hidden again; it shows only if the answer takes longer than a second.
    auto peer = startPeer({});
    QVERIFY(peer);
    TRecordingProgress progress;
    TTransportFixture fixture;
    fixture.transport.setCurrentHost(peer->entryPoint().toString());
    QDomDocument response;
    QVERIFY2(fixture.transport.sendRequest(startRequest(), response), qPrintable(fixture.taskResult.fullMessage()));
    // This check must come first: the list needs at least "prepare" and "end" for the length size
    // - 2 in the last check to be zero or more. A length of -1 would make mid() take the whole
    // rest of the list.
    QVERIFY(progress.calls.size() >= 2);
    QCOMPARE(progress.calls.first(), QStringLiteral("prepare Accessing server"));
    QCOMPARE(progress.calls.last(), QStringLiteral("end"));
    // Everything between the first and last call must be "show", however often it came. A fast
    // answer gives two calls, so 0 of 0; a slow one with a single "show" gives three, so 1 of 1.
    QVERIFY(progress.calls.mid(1, progress.calls.size() - 2).count(QStringLiteral("show")) == progress.calls.size() - 2);
}

void tst_HttpIBaseTransport::connectionRefused()
{
    // Listening for a moment gets a port number that is free on this machine; once closed, nothing
    // answers there and the connection is refused.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    TTransportFixture fixture;
    fixture.transport.setCurrentHost(QStringLiteral("https://127.0.0.1:%1/httpibase/").arg(port));
    QDomDocument response;
    QVERIFY(!fixture.transport.sendRequest(startRequest(), response));
    QCOMPARE(fixture.taskResult.errorType(), TErrorTypeNS::etNetworkError);
    // The wording comes from the network library and may differ between platforms, so only the
    // word "refused" is looked for, in either case.
    QVERIFY2(fixture.taskResult.message().contains(QStringLiteral("refused"), Qt::CaseInsensitive),
             qPrintable(fixture.taskResult.message()));
    QCOMPARE(fixture.lastError.type(), QSqlError::ConnectionError);
    QVERIFY(fixture.taskResult.isNetworkError());
    // The response was never set, so a failed connection must leave it null.
    QVERIFY(response.isNull());
}

void tst_HttpIBaseTransport::endpointPolicy_data()
{
    // The loopbackHttp column is the developer setting. It opens plain http for this machine
    // alone; https needs no setting, and other schemes are refused even with it on.
    QTest::addColumn<bool>("loopbackHttp");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("https") << false << "https://cloud.example.com/httpibase/" << true;
    QTest::newRow("http") << false << "http://cloud.example.com/httpibase/" << false;
    QTest::newRow("http loopback, setting off") << false << "http://127.0.0.1:8080/httpibase/" << false;
    QTest::newRow("http loopback") << true << "http://127.0.0.1:8080/httpibase/" << true;
    QTest::newRow("http loopback range") << true << "http://127.5.6.7/httpibase/" << true;
    QTest::newRow("http localhost") << true << "http://LocalHost:8080/httpibase/" << true;
    QTest::newRow("http ipv6 loopback") << true << "http://[::1]:8080/httpibase/" << true;
    QTest::newRow("http other host with setting") << true << "http://192.0.2.1/httpibase/" << false;
    // This name contains "localhost" but belongs to another domain, so the host must be compared
    // as a whole. Matching a part of the name would send requests in plain text to a foreign host.
    QTest::newRow("http name ending in localhost") << true << "http://localhost.example.com/" << false;
    QTest::newRow("other scheme") << true << "ftp://127.0.0.1/httpibase/" << false;
    // The scheme alone is not enough: an https URL with an empty host is refused too.
    QTest::newRow("no host") << true << "https:///httpibase/" << false;
}

void tst_HttpIBaseTransport::endpointPolicy()
{
    QFETCH(bool, loopbackHttp);
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    // The policy gets the setting as a constructor argument here, so this test does not depend on
    // the current transport settings.
    QCOMPARE(TEndpointPolicy(loopbackHttp).isEndpointAllowed(QUrl(url)), allowed);
}

void tst_HttpIBaseTransport::redirectPolicy_data()
{
    // A redirect carries the login data on to its target, so it may lead only to the host and port
    // posted to or to a listed endpoint of the service, and only over https.
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("allowed");

    // Posted to https://cloud.example.com/httpibase/; the service also has backup.example.com.
    QTest::newRow("same host") << "https://cloud.example.com/other/" << true;
    // 443 is the default port of https, so writing it out names the same place. Port 8443 on the
    // same host, further down, is a different one and is refused.
    QTest::newRow("same host, explicit port") << "https://cloud.example.com:443/httpibase/" << true;
    QTest::newRow("host name case") << "https://CLOUD.example.com/httpibase/" << true;
    QTest::newRow("service endpoint") << "https://backup.example.com/httpibase/" << true;
    QTest::newRow("other port") << "https://cloud.example.com:8443/httpibase/" << false;
    QTest::newRow("other host") << "https://evil.example.net/httpibase/" << false;
    QTest::newRow("plain http") << "http://cloud.example.com/httpibase/" << false;
    QTest::newRow("other scheme") << "ftp://cloud.example.com/httpibase/" << false;
}

void tst_HttpIBaseTransport::redirectPolicy()
{
    QFETCH(QString, target);
    QFETCH(bool, allowed);
    // The loopback setting is on here, yet the plain http row is still refused: the setting does
    // not loosen what a redirect from an https address may lead to.
    const TEndpointPolicy policy(true, {QStringLiteral("https://backup.example.com/httpibase/")});
    QCOMPARE(policy.isRedirectAllowed(QUrl(QStringLiteral("https://cloud.example.com/httpibase/")), QUrl(target)),
             allowed);
}

void tst_HttpIBaseTransport::hostUrl_data()
{
    // The useSsl flag decides the scheme only for a host given without one. In the rows "http
    // kept" and "https kept" the flag says the opposite of the URL, and the URL wins.
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("useSsl");
    QTest::addColumn<QString>("url");

    QTest::newRow("bare, ssl") << "cloud.example.com/httpibase/" << true << "https://cloud.example.com/httpibase/";
    QTest::newRow("bare, no ssl") << "cloud.example.com/httpibase/" << false << "http://cloud.example.com/httpibase/";
    // Leading slashes are dropped before the scheme is put in front, so the result has two slashes
    // and not four.
    QTest::newRow("slashes") << "//cloud.example.com/httpibase/" << true << "https://cloud.example.com/httpibase/";
    QTest::newRow("http kept") << "http://cloud.example.com/" << true << "http://cloud.example.com/";
    QTest::newRow("https kept") << "https://cloud.example.com/" << false << "https://cloud.example.com/";
    QTest::newRow("scheme case") << "HTTPS://cloud.example.com/" << true << "https://HTTPS://cloud.example.com/";
}

void tst_HttpIBaseTransport::hostUrl()
{
    QFETCH(QString, host);
    QFETCH(bool, useSsl);
    QFETCH(QString, url);
    QCOMPARE(TRequestTransport::hostUrl(host, useSsl), url);
}

void tst_HttpIBaseTransport::nestedRequest()
{
    // The 300 ms delay keeps the first request waiting long enough for the zero timer below to
    // fire inside its wait.
    auto peer = startPeer({QStringLiteral("--delay"), QStringLiteral("300")});
    QVERIFY(peer);
    TTransportFixture fixture;
    fixture.transport.setCurrentHost(peer->entryPoint().toString());

    // This local document hides the function of the same name within the test.
    QDomDocument sqlRequest;
    sqlRequest.setContent(QByteArrayLiteral("<?xml version=\"1.0\"?><sql version=\"1025\"/>"));
    bool nestedSent = true;
    QString nestedMessage;
    // Runs inside the event loop that the outer sendRequest waits in, on the same transport. The
    // references it captures stay valid because the outer call has not returned yet.
    QTimer::singleShot(0, this, [&] {
        QDomDocument nestedResponse;
        nestedSent = fixture.transport.sendRequest(sqlRequest, nestedResponse);
        // The message is copied at once, since both requests write to the same task result and the
        // outer one still has to finish. Comparing it later shows that the outer request did not
        // replace it.
        nestedMessage = fixture.taskResult.message();
    });
    QDomDocument response;
    QVERIFY(!fixture.transport.sendRequest(startRequest(), response));
    QVERIFY(!nestedSent);
    // The message names the refused request first and the one in flight after "last".
    const QString message = QStringLiteral("Nested cloud request with sql, last start");
    QCOMPARE(nestedMessage, message);
    // The waiting request fails with the same error, not with a network kind.
    verifyFailure(fixture, message, TErrorTypeNS::etClientLogic, QSqlError::StatementError);
    QVERIFY(!fixture.transport.isWaiting());
}

void tst_HttpIBaseTransport::nestedRequestWhileParsing()
{
    // A long response: its parse calls the wait hook, and an event run there asks for
    // another request before the first is done.
    QByteArray body = "<?xml version=\"1.0\"?>\n<startResponse version=\"1025\">";
    for (int row = 0; row < 500; ++row)
        body += "<row n=\"" + QByteArray::number(row) + "\"/>";
    body += "</startResponse>\n";
    // The in-process server sends exactly this body over plain HTTP, which is why the loopback
    // setting is switched on in a copy of the settings below.
    TCannedHttpServer server(body);
    QVERIFY(server.isListening());
    TCloudTransportSettings settings = mSettings;
    settings.developerLoopbackHttp = true;
    TCloudTransportSettings::setCurrent(settings);
    TTransportFixture fixture;
    fixture.transport.setCurrentHost(QStringLiteral("http://127.0.0.1:%1/httpibase/").arg(server.serverPort()));

    QDomDocument sqlRequest;
    sqlRequest.setContent(QByteArrayLiteral("<?xml version=\"1.0\"?><sql version=\"1025\"/>"));
    int nestedCalls = 0;
    bool nestedSent = true;
    TRecordingWaitHook hook;
    // The first call sends the nested request; later calls would only raise the counter. The final
    // count of 1 therefore shows that the hook was not called again, so the parse went no further
    // after the refusal.
    hook.action = [&] {
        if (nestedCalls++ > 0)
            return;
        QDomDocument nestedResponse;
        nestedSent = fixture.transport.sendRequest(sqlRequest, nestedResponse);
    };
    QDomDocument response;
    QVERIFY(!fixture.transport.sendRequest(startRequest(), response));
    QVERIFY(nestedCalls > 0);
    QVERIFY(!nestedSent);
    // The request being parsed fails with the refusal; its parse stopped there.
    verifyFailure(fixture, QStringLiteral("Nested cloud request with sql, last start"), TErrorTypeNS::etClientLogic,
                  QSqlError::StatementError);
    QCOMPARE(nestedCalls, 1);
    QVERIFY(!fixture.transport.isWaiting());
}

void tst_HttpIBaseTransport::plainHttp_data()
{
    // The same local peer is used for every row, so only the setting and the resulting URL decide
    // whether the request goes out.
    QTest::addColumn<bool>("loopbackHttp");
    QTest::addColumn<QString>("host"); // %1: the port
    QTest::addColumn<bool>("useSsl");
    QTest::addColumn<bool>("sent");

    QTest::newRow("http host") << false << "http://127.0.0.1:%1/httpibase/" << true << false;
    // With SSL off the bare host becomes an http URL, so turning SSL off is refused just like
    // writing http outright.
    QTest::newRow("ssl off") << false << "127.0.0.1:%1/httpibase/" << false << false;
    QTest::newRow("developer, loopback") << true << "http://127.0.0.1:%1/httpibase/" << true << true;
    QTest::newRow("developer, localhost, ssl off") << true << "localhost:%1/httpibase/" << false << true;
}

void tst_HttpIBaseTransport::plainHttp()
{
    QFETCH(bool, loopbackHttp);
    QFETCH(QString, host);
    QFETCH(bool, useSsl);
    QFETCH(bool, sent);

    auto peer = startPeer({QStringLiteral("--plain-http")});
    QVERIFY(peer);
    // Makes sure the peer really speaks plain HTTP, or the accepted rows would fail for a reason
    // that has nothing to do with the policy.
    QCOMPARE(peer->entryPoint().scheme(), QStringLiteral("http"));
    TCloudTransportSettings settings = mSettings;
    settings.developerLoopbackHttp = loopbackHttp;
    TCloudTransportSettings::setCurrent(settings);
    TTransportFixture fixture;
    const QString url = TRequestTransport::hostUrl(host.arg(peer->port()), useSsl);
    fixture.transport.setCurrentHost(url);
    QDomDocument response;
    QCOMPARE(fixture.transport.sendRequest(startRequest(), response), sent);
    if (sent) {
        QCOMPARE(response.documentElement().tagName(), QStringLiteral("startResponse"));
    } else {
        verifyFailure(fixture, QStringLiteral("Cloud requests are sent over https only; %1 was refused.").arg(url),
                      TErrorTypeNS::etNetworkError, QSqlError::ConnectionError);
    }
}

void tst_HttpIBaseTransport::networkErrors_data()
{
    // The error code travels through the table as an int and is cast back to the network library's
    // enum in the test.
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QString>("message");
    QTest::addColumn<TErrorType>("errorType");

    const QString proxyError = QStringLiteral("An error occurred communicating with the proxy server.");
    using namespace TErrorTypeNS;
    // For the proxy errors the library's own text is replaced: "407" goes in and a fixed sentence
    // comes out.
    QTest::newRow("proxy authentication") << int(QNetworkReply::ProxyAuthenticationRequiredError) << "407"
                                          << "Your proxy server requires authentication." << etNetworkProxyAuthRequired;
    QTest::newRow("proxy refused") << int(QNetworkReply::ProxyConnectionRefusedError) << "refused" << proxyError
                                   << etNetworkProxyError;
    QTest::newRow("proxy time-out") << int(QNetworkReply::ProxyTimeoutError) << "slow" << proxyError
                                    << etNetworkProxyError;
    // An unknown error counts as a proxy error because of its text alone. The next row has the
    // same code with another text, stays a plain network error and keeps its text.
    QTest::newRow("proxy refused, unknown error") << int(QNetworkReply::UnknownNetworkError)
                                                  << "Proxy connection refused" << proxyError << etNetworkProxyError;
    QTest::newRow("unknown error") << int(QNetworkReply::UnknownNetworkError) << "Something else" << "Something else"
                                   << etNetworkError;
    QTest::newRow("proxy not found") << int(QNetworkReply::ProxyNotFoundError) << "no proxy"
                                     << "The proxy server could not be found." << etNetworkProxyNotFound;
    QTest::newRow("host not found") << int(QNetworkReply::HostNotFoundError) << "Host not found"
                                    << "Host not found" << etNetworkError;
    QTest::newRow("tls") << int(QNetworkReply::SslHandshakeFailedError) << "SSL handshake failed"
                         << "SSL handshake failed" << etNetworkError;
}

// Proxies are only ever used for hosts outside this machine, which tests never reach:
// the mapping of the proxy failures is checked on its own.
void tst_HttpIBaseTransport::networkErrors()
{
    QFETCH(int, error);
    QFETCH(QString, errorText);
    QFETCH(QString, message);
    QFETCH(TErrorType, errorType);

    QString actualMessage;
    // The function returns the kind of error and writes the user's message to its last argument,
    // so both are checked from a single call.
    QCOMPARE(TRequestTransport::networkErrorType(QNetworkReply::NetworkError(error), errorText, actualMessage),
             errorType);
    QCOMPARE(actualMessage, message);
}

void tst_HttpIBaseTransport::redirects_data()
{
    QTest::addColumn<QString>("target");  // %1: the other service's port; {port}: the redirecting one's
    QTest::addColumn<bool>("otherInService");
    QTest::addColumn<bool>("loopbackHttp");
    QTest::addColumn<QString>("refused"); // empty: followed; %1: the other's port, %2: the redirecting one's

    // A redirect to a path on the same host and port is followed without any list of endpoints.
    QTest::newRow("same host, other path") << "/httpibase/moved/" << false << false << "";
    QTest::newRow("endpoint of the service") << "https://127.0.0.1:%1/httpibase/" << true << false << "";
    QTest::newRow("endpoint outside the service")
        << "https://127.0.0.1:%1/httpibase/moved/" << false << false << "https://127.0.0.1:%1/httpibase/moved/";
    // The loopback setting would allow this URL as an endpoint, but a request that started on
    // https must not be passed on over http.
    QTest::newRow("plain http") << "http://127.0.0.1:{port}/httpibase/moved/" << false << true
                                << "http://127.0.0.1:%2/httpibase/moved/";
    // The first redirect stays on the same host and is followed; the answer there is another
    // redirect, which is refused, and the message names that second target.
    QTest::newRow("second redirect") << "/httpibase/?again" << false << false
                                     << "https://127.0.0.1:%2/httpibase/?again";
}

void tst_HttpIBaseTransport::redirects()
{
    QFETCH(QString, target);
    QFETCH(bool, otherInService);
    QFETCH(bool, loopbackHttp);
    QFETCH(QString, refused);

    // The target must be started first, since its port becomes part of the redirecting peer's
    // arguments.
    auto other = startPeer({});
    QVERIFY(other);
    const QString otherPort = QString::number(other->port());
    // Only %1 is filled in here. The redirecting peer's own port is not known before it starts, so
    // {port} is passed to it as it stands.
    auto peer = startPeer({QStringLiteral("--redirect"), QString(target).replace(QStringLiteral("%1"), otherPort)});
    QVERIFY(peer);
    TCloudTransportSettings settings = mSettings;
    settings.developerLoopbackHttp = loopbackHttp;
    TCloudTransportSettings::setCurrent(settings);
    TTransportFixture fixture;
    fixture.transport.setCurrentHost(peer->entryPoint().toString());
    const QStringList service = {QStringLiteral("https://cloud.example.com/httpibase/"),
                                 QStringLiteral("https://127.0.0.1:%1/httpibase/").arg(other->port())};
    // The foreign name in the list is there in both cases; mid(0, 1) drops the local peer's
    // address, so the target is then no endpoint of the service.
    fixture.transport.setServiceEndpoints(otherInService ? service : service.mid(0, 1));
    QDomDocument response;
    const bool sent = fixture.transport.sendRequest(startRequest(), response);
    if (refused.isEmpty()) {
        QVERIFY2(sent, qPrintable(fixture.taskResult.fullMessage()));
        QCOMPARE(response.documentElement().tagName(), QStringLiteral("startResponse"));
    } else {
        QVERIFY(!sent);
        verifyFailure(fixture,
                      QStringLiteral("The redirect to %1 was refused.")
                          .arg(refused.replace(QStringLiteral("%1"), otherPort)
                                   .replace(QStringLiteral("%2"), QString::number(peer->port()))),
                      TErrorTypeNS::etNetworkError, QSqlError::ConnectionError);
    }
}

void tst_HttpIBaseTransport::scrambledResponse_data()
{
    QTest::addColumn<QByteArray>("clientKey");
    QTest::addColumn<bool>("accepted");

    // An empty column value stands for keeping the key that is already in the settings, as the
    // test replaces it only when the column is not empty.
    QTest::newRow("same key") << QByteArray() << true;
    QTest::newRow("other key") << QByteArrayLiteral("0123456789abcde") << false;
}

void tst_HttpIBaseTransport::scrambledResponse()
{
    QFETCH(QByteArray, clientKey);
    QFETCH(bool, accepted);

    auto peer = startPeer({QStringLiteral("--scramble")});
    QVERIFY(peer);
    TCloudTransportSettings settings = mSettings;
    // Only the client's key changes; the peer keeps its own. The bytes then do not unscramble to
    // XML, and the failure is reported as a network error, not as a faulty XML document.
    if (!clientKey.isEmpty())
        settings.cloud.responseKey = clientKey;
    TCloudTransportSettings::setCurrent(settings);
    TTransportFixture fixture;
    fixture.transport.setCurrentHost(peer->entryPoint().toString());
    QDomDocument response;
    QCOMPARE(fixture.transport.sendRequest(startRequest(), response), accepted);
    if (accepted)
        QCOMPARE(response.documentElement().tagName(), QStringLiteral("startResponse"));
    else
        verifyFailure(fixture, QStringLiteral("Server response is not xml."), TErrorTypeNS::etNetworkError,
                      QSqlError::ConnectionError);
}

void tst_HttpIBaseTransport::serverAnswers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message"); // empty: accepted; a trailing "*" matches the beginning
    QTest::addColumn<TErrorType>("errorType");
    QTest::addColumn<int>("sqlErrorType");

    // A response that was read as XML, or that at least starts as such, fails as a statement
    // error. A missing answer, or one that is no XML at all, fails as a connection error.
    const int statement = QSqlError::StatementError;
    const int connection = QSqlError::ConnectionError;
    const QString unexpected = QStringLiteral("Unexpected server version %1 in document element startResponse. "
                                              "Client version 1025.");
    using namespace TErrorTypeNS;
    // The numeric type of an error document selects the task error: 12 gives the failed login and
    // 8 further down the unknown school code. The server's text becomes the message as it is.
    QTest::newRow("error document") << QStringList{"--error-type", "12", "--error-text", "Login failed."}
                                    << "Login failed." << etLoginFailed << statement;
    // 99, -1, "x" and a missing type name no usable error, so the kind becomes an invalid
    // response, while the server's text is still shown to the user.
    QTest::newRow("error type out of range") << QStringList{"--error-type", "99", "--error-text", "odd"} << "odd"
                                             << etInvalidServerResponse << statement;
    QTest::newRow("error type negative") << QStringList{"--error-type", "-1", "--error-text", "odd"} << "odd"
                                         << etInvalidServerResponse << statement;
    QTest::newRow("error type not a number") << QStringList{"--error-type", "x", "--error-text", "odd"} << "odd"
                                             << etInvalidServerResponse << statement;
    QTest::newRow("error type missing") << QStringList{"--error-text", "odd"} << "odd" << etInvalidServerResponse
                                        << statement;
    // The peer reports version 2000, which would be refused on its own. The error document wins,
    // so the user reads the server's reason and not a complaint about versions.
    QTest::newRow("error before version")
        << QStringList{"--protocol-version", "2000", "--error-type", "8", "--error-text", "Unknown school"}
        << "Unknown school" << etInvalidSchoolCode << statement;
    // The version need not be equal to the client's 1025: 1002 and 1099 are accepted, while 1100
    // and 9 are refused.
    QTest::newRow("version 1099") << QStringList{"--protocol-version", "1099"} << "" << etNoError << statement;
    QTest::newRow("version 1002") << QStringList{"--protocol-version", "1002"} << "" << etNoError << statement;
    QTest::newRow("version 1100") << QStringList{"--protocol-version", "1100"} << unexpected.arg("1100")
                                  << etInvalidServerResponse << statement;
    QTest::newRow("version 9") << QStringList{"--protocol-version", "9"} << unexpected.arg("9")
                               << etInvalidServerResponse << statement;
    // The form with an equals sign passes an empty value to the option. The message then has
    // nothing in the place of the version.
    QTest::newRow("version missing") << QStringList{"--protocol-version="} << unexpected.arg("")
                                     << etInvalidServerResponse << statement;
    // The response tag is compared with its case, so StartResponse does not pass for
    // startResponse.
    QTest::newRow("tag in other case") << QStringList{"--fault", "wrong-tag"}
                                       << "'start' unexpected response tag 'StartResponse'" << etInvalidServerResponse
                                       << statement;
    QTest::newRow("broken xml") << QStringList{"--fault", "broken-xml"} << "invalid xml, line *"
                                << etInvalidServerResponse << statement;
    QTest::newRow("empty body") << QStringList{"--fault", "empty"} << "Server response is empty." << etNetworkError
                                << connection;
    QTest::newRow("html page") << QStringList{"--fault", "html"} << "Server response is not xml." << etNetworkError
                               << connection;
    // The text of these failures comes from the network library, so the lone star asks only for
    // some message.
    QTest::newRow("http error") << QStringList{"--fault", "http-error"} << "*" << etNetworkError << connection;
    QTest::newRow("connection dropped") << QStringList{"--fault", "close"} << "*" << etNetworkError << connection;
}

void tst_HttpIBaseTransport::serverAnswers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QFETCH(TErrorType, errorType);
    QFETCH(int, sqlErrorType);

    auto peer = startPeer(arguments);
    QVERIFY(peer);
    TTransportFixture fixture;
    fixture.transport.setCurrentHost(peer->entryPoint().toString());
    QDomDocument response;
    const bool sent = fixture.transport.sendRequest(startRequest(), response);
    // An empty message marks an accepted answer. The test ends here for those rows, so the error
    // columns they carry are not looked at.
    if (message.isEmpty()) {
        QVERIFY2(sent, qPrintable(fixture.taskResult.fullMessage()));
        QCOMPARE(response.documentElement().tagName(), QStringLiteral("startResponse"));
        return;
    }
    QVERIFY(!sent);
    if (message.endsWith(QLatin1Char('*'))) {
        // The star is cut off before comparing: "invalid xml, line *" must begin with "invalid
        // xml, line ". A lone star leaves an empty text, which any message begins with, so the
        // check for a non-empty message does the work there.
        QVERIFY2(fixture.taskResult.message().startsWith(message.chopped(1)),
                 qPrintable(fixture.taskResult.message()));
        QVERIFY(!fixture.taskResult.message().isEmpty());
        QCOMPARE(fixture.taskResult.errorType(), errorType);
        QCOMPARE(fixture.lastError.driverText(), fixture.taskResult.message());
        QCOMPARE(int(fixture.lastError.type()), sqlErrorType);
    } else {
        // The column holds the SQL error type as an int, cast back here for the shared check.
        verifyFailure(fixture, message, errorType, QSqlError::ErrorType(sqlErrorType));
    }

    const QString detail = fixture.taskResult.detail();
    // Without TLS errors the detail has no TLS section.
    QVERIFY(!detail.contains(QStringLiteral("SSL errors:")));
    // The checks from here on apply to single rows, picked by their row name. Renaming such a row
    // in the table would silently skip its check.
    if (QTest::currentDataTag() == QByteArrayLiteral("http error"))
        QVERIFY2(fixture.taskResult.message().contains(QStringLiteral("Service Unavailable")), qPrintable(detail));
    if (QTest::currentDataTag() == QByteArrayLiteral("empty body")) {
        QVERIFY2(detail.startsWith(QStringLiteral("HTTP headers:\n")), qPrintable(detail));
        QVERIFY2(detail.contains(QStringLiteral("Content-Length: 0\n")), qPrintable(detail));
    }
    if (QTest::currentDataTag() == QByteArrayLiteral("html page")) {
        QVERIFY2(detail.startsWith(QStringLiteral("HTTP headers:\n")), qPrintable(detail));
        QVERIFY2(detail.contains(QStringLiteral("Content-Type: text/html; charset=utf-8\n")), qPrintable(detail));
        const qsizetype bodyAt = detail.indexOf(QStringLiteral("\nBody: "));
        QVERIFY(bodyAt > 0);
        // "\nBody: " is 7 characters long, so the text after it starts at bodyAt + 7.
        const QString body = detail.mid(bodyAt + 7);
        QVERIFY(body.startsWith(QStringLiteral("<!DOCTYPE html>")));
        // The peer's page is longer: only its beginning is kept.
        QCOMPARE(body.size(), 10240);
    }
}

void tst_HttpIBaseTransport::streamedResponses_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("sent");

    // The failing bodies are derived from this good one by a single change each, so a failure can
    // only come from that change. QByteArray(rows) makes a copy first, because replace() works in
    // place.
    const QByteArray rows = rowsBody(3);
    QTest::newRow("rows") << rows << true;
    QTest::newRow("no rows") << rowsBody(0) << true;
    // Cuts before the last value element: row 3 has its number but not its text, and the closing
    // tags are missing. Rows 1 and 2 are complete, so the failure comes after some rows have been
    // read.
    QTest::newRow("cut off") << rows.left(rows.lastIndexOf("<value")) << false;
    // A second root element makes the document ill-formed only after the first has been read in
    // full, so the reader must go on checking past the last row.
    QTest::newRow("more after the root") << rows + "<sqlResponse/>\n" << false;
    QTest::newRow("other response") << QByteArray(rows).replace("sqlResponse", "startResponse") << false;
    // Matches the root's version attribute alone; the XML declaration has version="1.0" and stays
    // as it is.
    QTest::newRow("other version") << QByteArray(rows).replace("version=\"1025\"", "version=\"1125\"") << false;
    // Only row 2 contains v="2". The field N is declared as int, so "2x" must fail the reading and
    // not become 2 or null.
    QTest::newRow("value that does not read") << QByteArray(rows).replace("v=\"2\"", "v=\"2x\"") << false;
    QTest::newRow("error document")
        << QByteArray("<?xml version=\"1.0\"?>\n<error type=\"9\">School disabled</error>\n") << false;
    // The root tag is accepted as an error document in capitals as well, unlike the response tag.
    QTest::newRow("error document in capitals")
        << QByteArray("<?xml version=\"1.0\"?>\n<ERROR type=\"14\">Your session has ended.</ERROR>\n") << false;
}

// A response read as it is parsed succeeds and fails as the parsed document read
// afterwards does: with the same task result and the same last error.
void tst_HttpIBaseTransport::streamedResponses()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, sent);

    TCannedHttpServer server(body);
    QVERIFY(server.isListening());
    TCloudTransportSettings settings = mSettings;
    settings.developerLoopbackHttp = true;
    TCloudTransportSettings::setCurrent(settings);
    const QString host = QStringLiteral("http://127.0.0.1:%1/httpibase/").arg(server.serverPort());

    // The reference case: the whole response is parsed into a document and read afterwards. The &&
    // keeps readResultSet from running on a response that was never received.
    TTransportFixture byDocument;
    byDocument.transport.setCurrentHost(host);
    QDomDocument response;
    QSqlRecord documentLayout;
    QList<QSqlRecord> documentRows;
    const bool documentSent = byDocument.transport.sendRequest(sqlRequest(), response)
        && THttpIBase::RequestBase::readResultSet(byDocument.taskResult, response.documentElement(), -1, QVariant(),
                                                  documentLayout, documentRows);

    // Each way of reading gets its own fixture and its own layout and rows, so no error or row
    // left by one can make another look right.
    TTransportFixture byStream;
    byStream.transport.setCurrentHost(host);
    QSqlRecord streamLayout;
    QList<QSqlRecord> streamRows;
    // The callback is handed the reader during the request and fills the rows directly; its result
    // counts towards that of sendRequest. What it captures by reference outlives the call.
    const bool streamSent = byStream.transport.sendRequest(sqlRequest(), [&](QXmlStreamReader &reader) {
        return THttpIBase::RequestBase::readResultSet(byStream.taskResult, reader, -1, QVariant(), streamLayout,
                                                      streamRows);
    });

    // Offered the whole body first, as the driver offers it, or read as it is parsed.
    TTransportFixture byBody;
    byBody.transport.setCurrentHost(host);
    QSqlRecord bodyLayout;
    QList<QSqlRecord> bodyRows;
    // With a third argument the whole body is offered to that reader. The stream reader is still
    // passed, and both fill the same layout and rows, so the result is the same whichever one did
    // the work.
    const bool bodySent = byBody.transport.sendRequest(
        sqlRequest(),
        [&](QXmlStreamReader &reader) {
            return THttpIBase::RequestBase::readResultSet(byBody.taskResult, reader, -1, QVariant(), bodyLayout,
                                                          bodyRows);
        },
        [&](const QByteArray &whole, const THttpIBase::TRequestTransport::BodyProgress &progress) {
            return THttpIBase::RequestBase::readResultSetBody(byBody.taskResult, whole, -1, QVariant(), bodyLayout,
                                                              bodyRows, progress);
        });

    QCOMPARE(bodySent, sent);
    QCOMPARE(byBody.taskResult.message(), byDocument.taskResult.message());
    QCOMPARE(byBody.taskResult.errorType(), byDocument.taskResult.errorType());
    QCOMPARE(byBody.lastError.driverText(), byDocument.lastError.driverText());
    QCOMPARE(byBody.lastError.type(), byDocument.lastError.type());
    // The rows a failure leaves behind are those of the reading as parsed.
    QCOMPARE(bodyRows, streamRows);
    QCOMPARE(streamSent, sent);
    QCOMPARE(documentSent, sent);
    // Compared for the successful rows too, where both sides must have no error.
    QCOMPARE(byStream.taskResult.message(), byDocument.taskResult.message());
    QCOMPARE(byStream.taskResult.errorType(), byDocument.taskResult.errorType());
    QCOMPARE(byStream.lastError.driverText(), byDocument.lastError.driverText());
    QCOMPARE(byStream.lastError.type(), byDocument.lastError.type());
    QVERIFY(!byStream.transport.isWaiting());
    if (sent) {
        QCOMPARE(streamLayout.count(), 2);
        QCOMPARE(streamRows.size(), documentRows.size());
        for (int row = 0; row < streamRows.size(); ++row) {
            // The rows are numbered from 1, so index 0 must hold the integer 1. The text column is
            // compared with the document's reading, which shows that the entity in it is resolved
            // alike.
            QCOMPARE(streamRows.at(row).value(0), QVariant(row + 1));
            QCOMPARE(streamRows.at(row).value(1), documentRows.at(row).value(1));
        }
    }
}

void tst_HttpIBaseTransport::cancelWhileReadingStreamedRows_data()
{
    // Runs the same Cancel against both ways of reading the rows.
    QTest::addColumn<bool>("wholeBody");
    QTest::newRow("read as parsed") << false;
    QTest::newRow("whole body") << true;
}

void tst_HttpIBaseTransport::cancelWhileReadingStreamedRows()
{
    QFETCH(bool, wholeBody);
    // 2000 rows take long enough to read that the wait hook is called at least three times before
    // the end.
    TCannedHttpServer server(rowsBody(2000));
    QVERIFY(server.isListening());
    TCloudTransportSettings settings = mSettings;
    settings.developerLoopbackHttp = true;
    TCloudTransportSettings::setCurrent(settings);
    TCancelButton button;
    TRecordingProgress progress(&button);
    TTransportFixture fixture;
    fixture.transport.setCurrentHost(QStringLiteral("http://127.0.0.1:%1/httpibase/").arg(server.serverPort()));
    // The Cancel is pressed while the rows are read, once some have been.
    TRecordingWaitHook hook;
    // The Cancel is sent from the third hook call. The hook has already recorded the call when the
    // action runs, so the size is 3 at that point.
    hook.action = [&button, &hook] {
        if (hook.calls.size() == 3)
            Q_EMIT button.cancelled();
    };

    QSqlRecord layout;
    QList<QSqlRecord> rows;
    int readerCalls = 0;
    const THttpIBase::TRequestTransport::BodyReader readBody =
        [&](const QByteArray &body, const THttpIBase::TRequestTransport::BodyProgress &progress) {
            return THttpIBase::RequestBase::readResultSetBody(fixture.taskResult, body, -1, QVariant(), layout, rows,
                                                              progress);
        };
    QVERIFY(!fixture.transport.sendRequest(
        sqlRequest(),
        [&](QXmlStreamReader &reader) {
            ++readerCalls;
            return THttpIBase::RequestBase::readResultSet(fixture.taskResult, reader, -1, QVariant(), layout, rows);
        },
        wholeBody ? readBody : THttpIBase::TRequestTransport::BodyReader()));
    QCOMPARE(readerCalls, wholeBody ? 0 : 1);
    // No fourth call came, so the reading stopped at the Cancel; the rows read by then are fewer
    // than the 2000 sent.
    QCOMPARE(hook.calls.size(), 3);
    QVERIFY(rows.size() < 2000);
    verifyFailure(fixture, QStringLiteral("User cancelled"), TErrorTypeNS::etUserCancelled,
                  QSqlError::ConnectionError);
    QVERIFY(!fixture.transport.isWaiting());
}

// The time-out is driven here, not waited for: the transport's timer is armed for the
// configured time, and its expiry is called while the request is in flight to a service
// that would answer only much later.
void tst_HttpIBaseTransport::timeout()
{
    auto slowPeer = startPeer({QStringLiteral("--delay"), QStringLiteral("20000")});
    auto fastPeer = startPeer({});
    QVERIFY(slowPeer && fastPeer);
    TTransportFixture fixture;
    // The time-out must be set before the request is sent, as it is armed with this value.
    fixture.transport.setResponseTimeoutSecs(60);
    fixture.transport.setCurrentHost(slowPeer->entryPoint().toString());
    // Once the request is on its way (the time-out armed), its time runs out.
    bool waiting = false;
    // Stays -1 if the clock never finds the time-out armed, and then fails the range check below.
    // The values are taken inside the callback because they are gone once the request has ended.
    int remaining = -1;
    QTimer clock;
    // With an interval of 0 the clock ticks on every pass of the event loop inside sendRequest. A
    // negative remaining time means that the time-out is not armed yet, so it simply tries again.
    connect(&clock, &QTimer::timeout, &fixture.transport, [&] {
        if (fixture.transport.responseTimeRemainingMsecs() < 0)
            return;
        // Stopped before the kill, so that no further tick can hit the transport while it winds up
        // the request.
        clock.stop();
        waiting = fixture.transport.isWaiting();
        remaining = fixture.transport.responseTimeRemainingMsecs();
        fixture.transport.networkKill();
    });
    clock.start(0);
    QDomDocument response;
    QVERIFY(!fixture.transport.sendRequest(startRequest(), response));
    QVERIFY(!clock.isActive());
    QVERIFY(waiting);
    // Armed for the 60 s set, not the 30 s default; a coarse timer may fire up to 5 % late.
    QVERIFY2(remaining > 30000 && remaining <= 63000, qPrintable(QString::number(remaining)));
    verifyFailure(fixture, QStringLiteral("Request has timed-out"), TErrorTypeNS::etNetworkKilled,
                  QSqlError::ConnectionError);
    QVERIFY(fixture.taskResult.isNetworkError());
    QVERIFY(!fixture.transport.isWaiting());
    QCOMPARE(fixture.transport.responseTimeRemainingMsecs(), -1);

    // The transport is ready for the next request, whose answer is well within the time.
    fixture.transport.setCurrentHost(fastPeer->entryPoint().toString());
    QVERIFY2(fixture.transport.sendRequest(startRequest(), response), qPrintable(fixture.taskResult.fullMessage()));
    QVERIFY(fixture.taskResult.isOk());
    // An expiry with no request in flight changes nothing.
    fixture.transport.networkKill();
    QVERIFY(fixture.taskResult.isOk());
}

void tst_HttpIBaseTransport::trust()
{
    // Reads the default configuration anew at each call, so it shows the state of that moment.
    const auto subjects = [] {
        QStringList names;
        for (const QSslCertificate &certificate : QSslConfiguration::defaultConfiguration().caCertificates())
            names += certificate.subjectInfo(QSslCertificate::CommonName);
        return names;
    };
    QVERIFY(subjects().contains(QStringLiteral("ISRG Root X1")));
    // The list is searched for whole names. That matters here, since "trusted certificate
    // authority" is also a part of the untrusted one's name.
    QVERIFY(subjects().contains(QStringLiteral("trusted certificate authority")));
    QVERIFY(!subjects().contains(QStringLiteral("untrusted certificate authority")));
    // The system store stays trusted beside the program's own authorities.
    const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    QVERIFY(!system.isEmpty());
    const QList<QSslCertificate> configured = QSslConfiguration::defaultConfiguration().caCertificates();
    // Compares the certificates themselves, as different authorities may share a display name.
    for (const QSslCertificate &certificate : system)
        QVERIFY2(configured.contains(certificate), qPrintable(certificate.subjectDisplayName()));

    // Installing again adds nothing twice; a missing developer file is reported.
    const qsizetype count = QSslConfiguration::defaultConfiguration().caCertificates().size();
    QVERIFY(TCloudTrust::install(mSettings));
    QCOMPARE(QSslConfiguration::defaultConfiguration().caCertificates().size(), count);
    // A copy is changed, so mSettings keeps pointing to the file that exists.
    TCloudTransportSettings missing = mSettings;
    missing.developerCaFile = mFolder.filePath(QStringLiteral("missing.pem"));
    QString error;
    QVERIFY(!TCloudTrust::install(missing, &error));
    QVERIFY(error.contains(QStringLiteral("missing.pem")));
    // The count is the same after the failed install, so authorities installed earlier stay
    // trusted and none is lost.
    QCOMPARE(QSslConfiguration::defaultConfiguration().caCertificates().size(), count);
}

void tst_HttpIBaseTransport::untrustedCertificate()
{
    // The certificate is valid for its own authority, which the process does not trust; that is
    // the one difference from the peers of the other tests.
    auto peer = startPeer({}, &mUntrusted);
    QVERIFY(peer);
    TTransportFixture fixture;
    fixture.transport.setCurrentHost(peer->entryPoint().toString());
    QDomDocument response;
    QVERIFY(!fixture.transport.sendRequest(startRequest(), response));
    QCOMPARE(fixture.taskResult.errorType(), TErrorTypeNS::etNetworkError);
    QCOMPARE(fixture.lastError.type(), QSqlError::ConnectionError);
    QVERIFY(!fixture.taskResult.message().isEmpty());
    const QString detail = fixture.taskResult.detail();
    // The handshake fails before there is any HTTP answer, so the detail opens with the TLS
    // section and has no headers in front.
    QVERIFY2(detail.startsWith(QStringLiteral("\nSSL errors:\n")), qPrintable(detail));
    // The refused certificate's issuer, then the authorities the process trusts.
    QVERIFY2(detail.contains(QStringLiteral("[O: Zentoria Test untrusted, CN: untrusted certificate authority]")),
             qPrintable(detail));
    const qsizetype certificatesAt = detail.indexOf(QStringLiteral("\n\nCertificates:\n"));
    QVERIFY(certificatesAt > 0);
    // Cuts off the part before the list of authorities. That part names the untrusted issuer, so
    // the last check would fail if it looked at the whole detail.
    const QString authorities = detail.mid(certificatesAt);
    QVERIFY2(authorities.contains(QStringLiteral("O=Zentoria Test trusted, CN=trusted certificate authority (")),
             qPrintable(detail));
    QVERIFY(authorities.contains(QStringLiteral("O=Internet Security Research Group, CN=ISRG Root X1 (")));
    QVERIFY(!authorities.contains(QStringLiteral("untrusted")));
}

// Provides main() with an application object, which the event loops and network classes need. The
// moc file is included after it because classes with Q_OBJECT are defined in this source file and
// not in a header.
QTEST_MAIN(tst_HttpIBaseTransport)
#include "tst_http_ibase_transport.moc"
