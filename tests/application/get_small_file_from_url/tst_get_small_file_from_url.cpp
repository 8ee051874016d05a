/*
 * Tests fetching and uploading small files against a small HTTP server that lives in the same
 * thread as the test. The server answers from the event loop that the transfer runs while it
 * waits, and it chooses its reply by path: an error, an empty body, a redirect or a body in
 * pieces. The tests check the returned flag, the task result and the data, and look at what the
 * server recorded about the request. The server must be listening before any address is built, as
 * the port is chosen at run time, and init() permits loopback HTTP again before each row.
 */
#include "application/network/get_small_file_from_url.h"
#include "core/program_version.h"
#include "widget/progress/progress_form.h"
#include "database/http_ibase/cloud_transport_settings.h"

#include <QtCore/QTemporaryDir>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <functional>
#include <memory>

namespace {

// The bars mark where the server cuts the body into three writes; they belong to the body and must
// arrive as well.
const QByteArray PiecesBody = "first piece|second piece|third piece";

// A plain HTTP/1.1 server on the loopback interface, served by the test's own event loop
// while the fetch waits in its own. It answers by path.
class TLoopbackServer : public QObject
{
public:
    TLoopbackServer()
    {
        connect(&mServer, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied.
            // Sockets delete themselves once disconnected.
            while (QTcpSocket *socket = mServer.nextPendingConnection()) {
                ++mConnections;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // No port is given, so the system picks a free one and parallel runs do not collide. url() is
    // meaningful only after this has succeeded.
    bool listen() { return mServer.listen(QHostAddress::LocalHost); }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(mServer.serverPort()).arg(path);
    }

    // Counts accepted connections, which lets a test prove that a refused address caused no
    // traffic to this server.
    int mConnections = 0;
    // Runs when a request has arrived, before it is answered.
    std::function<void()> mOnRequest;
    QByteArray mLastUserAgent;
    QByteArray mLastBody;

private:
    // Called for each chunk that arrives, and collects the chunks per socket until the request is
    // complete. It returns early while the blank line after the headers, or part of the body, is
    // still to come. With the blank line at offset 100 and a Content-Length of 20, it waits for
    // 100 + 4 + 20 = 124 bytes. Without that header the length stays 0 and the request ends at the
    // blank line.
    void readRequest(QTcpSocket *socket)
    {
        QByteArray &buffer = mBuffers[socket];
        buffer += socket->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        // Splitting at the line feed leaves a carriage return on each line, which the trimmed()
        // calls remove.
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        qsizetype length = 0;
        for (const QByteArray &line : lines) {
            const qsizetype colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed().toLower();
            if (name == "content-length")
                length = line.mid(colon + 1).trimmed().toLongLong();
            else if (name == "user-agent")
                mLastUserAgent = line.mid(colon + 1).trimmed();
        }
        if (buffer.size() < headerEnd + 4 + length)
            return;
        mLastBody = buffer.mid(headerEnd + 4, length);
        // Emptied before answering, so bytes that arrive later on this socket start a new request.
        buffer.clear();
        if (mOnRequest)
            mOnRequest();
        // value(1) gives an empty path for a malformed request line, which then ends in the 500
        // reply rather than an out-of-range access.
        answer(socket, requestLine.value(1));
    }

    void answer(QTcpSocket *socket, const QByteArray &path)
    {
        const QByteArray port = QByteArray::number(mServer.serverPort());
        if (path == "/missing") {
            reply(socket, "404 Not Found", {}, "Not found");
        } else if (path == "/empty") {
            reply(socket, "200 OK", {}, QByteArray());
        } else if (path == "/redirect-other-host") {
            // The .invalid domain is reserved and never resolves, so following this redirect by
            // mistake could not reach a real host.
            reply(socket, "302 Found", "Location: https://elsewhere.invalid/file.json\r\n", QByteArray());
        } else if (path == "/redirect-plain") {
            reply(socket, "302 Found", "Location: http://127.0.0.1:" + port + "/pieces\r\n", QByteArray());
        } else if (path == "/pieces") {
            // The header and each piece are separate writes, each once the one before has
            // left, so the reply reaches the client in several reads.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(PiecesBody.size())
                          + "\r\nConnection: close\r\n\r\n");
            // Shared ownership keeps the list alive in the handler below, which runs after this
            // function has returned.
            auto pieces = std::make_shared<QList<QByteArray>>(PiecesBody.split('|'));
            // split() removes the bars, so they go back on all pieces but the last; otherwise the
            // body would be two bytes shorter than the announced Content-Length.
            for (qsizetype i = 0; i + 1 < pieces->size(); ++i)
                (*pieces)[i] += '|';
            // Each completed write triggers the next: the header leaves, then "first piece|",
            // "second piece|" and "third piece", and with the list empty the connection is closed.
            // A partial write leaves bytes waiting and is passed over until the rest has gone.
            connect(socket, &QTcpSocket::bytesWritten, socket, [socket, pieces] {
                if (socket->bytesToWrite() > 0)
                    return;
                if (pieces->isEmpty()) {
                    socket->disconnectFromHost();
                    return;
                }
                socket->write(pieces->takeFirst());
            });
        } else {
            reply(socket, "500 Internal Server Error", {}, "unexpected path " + path);
        }
    }

    // Extra headers must end in a line break of their own, because the Connection header follows
    // directly. disconnectFromHost() waits for the written data to be sent before it closes.
    static void reply(QTcpSocket *socket, const QByteArray &status, const QByteArray &headers, const QByteArray &body)
    {
        socket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n"
                      + headers + "Connection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer mServer;
    QHash<QTcpSocket *, QByteArray> mBuffers;
};

// Listens briefly to obtain a free port, then closes it, so that a connection there is refused. An
// empty result means that listening failed; downloadOutcomes() checks for that before it fetches.
QString closedPortUrl()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return QString();
    const quint16 port = server.serverPort();
    server.close();
    return QStringLiteral("http://127.0.0.1:%1/file.json").arg(port);
}

// Changes a copy of the current settings and sets it back, so the other transport settings keep
// their values.
void setLoopbackHttp(bool allowed)
{
    TCloudTransportSettings settings = TCloudTransportSettings::current();
    settings.developerLoopbackHttp = allowed;
    TCloudTransportSettings::setCurrent(settings);
}

} // namespace

class TstGetSmallFileFromUrl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void downloadOutcomes_data();
    void downloadOutcomes();
    void bodyInPiecesArrivesWhole();
    void uploadAcceptsAnEmptyReply();
    void cancelMarksTheResult_data();
    void cancelMarksTheResult();
    void localAddressesSkipTheStatusCheck();
    void plainHttpNeedsTheDeveloperSetting();

private:
    TLoopbackServer mServer;
};

void TstGetSmallFileFromUrl::initTestCase()
{
    // Has to happen here: the data functions run later and put the port into their addresses.
    QVERIFY(mServer.listen());
}

// plainHttpNeedsTheDeveloperSetting() switches this off, and a failed check there could leave it
// off for whatever runs next.
void TstGetSmallFileFromUrl::init()
{
    setLoopbackHttp(true);
}

void TstGetSmallFileFromUrl::downloadOutcomes_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("message");

    QTest::newRow("404") << mServer.url(QStringLiteral("/missing"))
                         << QStringLiteral("We couldn't access the information on the server.  Error code 203.");
    QTest::newRow("empty body") << mServer.url(QStringLiteral("/empty"))
                                << QStringLiteral("Returned information is empty.");
    QTest::newRow("refused connection")
        << closedPortUrl()
        << QStringLiteral("We couldn't connect to the server - check your internet connection and try again.  "
                          "Error code 1.");
    QTest::newRow("redirect to another host")
        << mServer.url(QStringLiteral("/redirect-other-host"))
        << QStringLiteral("The server sent the request on to https://elsewhere.invalid/file.json, which may not be "
                          "used.");
    // The target is a path on the same server that succeeds when asked for directly, with loopback
    // HTTP permitted, so the refusal is due to the redirect alone.
    QTest::newRow("redirect to plain http")
        << mServer.url(QStringLiteral("/redirect-plain"))
        << QStringLiteral("The server sent the request on to %1, which may not be used.")
               .arg(mServer.url(QStringLiteral("/pieces")));
}

void TstGetSmallFileFromUrl::downloadOutcomes()
{
    QFETCH(QString, url);
    QFETCH(QString, message);
    QVERIFY(!url.isEmpty());

    TTaskResult result;
    // Filled beforehand to show that a failed download empties the caller's buffer and leaves no
    // old data in it.
    QByteArray data = "left from before";
    QVERIFY(!TGetSmallFileFromUrl::download(result, nullptr, QStringLiteral("Fetching"), url, data));
    QCOMPARE(result.message(), message);
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QVERIFY(result.detail().isEmpty());
    // The error number appears in the message text alone; the code field stays 0 even for the rows
    // whose message names one.
    QCOMPARE(result.code(), 0);
    QVERIFY(data.isEmpty());
}

void TstGetSmallFileFromUrl::bodyInPiecesArrivesWhole()
{
    TTaskResult result;
    QByteArray data;
    QVERIFY2(TGetSmallFileFromUrl::download(result, nullptr, QStringLiteral("Fetching"),
                                            mServer.url(QStringLiteral("/pieces")), data),
             qPrintable(result.message()));
    QCOMPARE(data, PiecesBody);
    QCOMPARE(QString::fromUtf8(mServer.mLastUserAgent), TProgramVersion::instance()->userAgent());
}

// The same path makes a download fail with "Returned information is empty.", while an upload
// counts as successful without a reply body.
void TstGetSmallFileFromUrl::uploadAcceptsAnEmptyReply()
{
    // Lives on the stack and stays owned by this function, so it outlasts the blocking upload that
    // reads from it.
    QHttpMultiPart multiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"file\""));
    part.setBody("recorded bytes");
    multiPart.append(part);

    TTaskResult result;
    QVERIFY2(TGetSmallFileFromUrl::upload(result, nullptr, QStringLiteral("Uploading"),
                                          mServer.url(QStringLiteral("/empty")), &multiPart),
             qPrintable(result.message()));
    QVERIFY(mServer.mLastBody.contains("recorded bytes"));
}

void TstGetSmallFileFromUrl::cancelMarksTheResult_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("errorType");
    QTest::addColumn<QString>("message");

    // An empty message means that the text is not compared, only the error type.
    QTest::newRow("transfer completes") << QStringLiteral("/pieces") << int(TErrorTypeNS::etUserCancelled)
                                        << QString();
    QTest::newRow("later failure wins")
        << QStringLiteral("/missing") << int(TErrorTypeNS::etGeneralError)
        << QStringLiteral("We couldn't access the information on the server.  Error code 203.");
}

// Cancel in the progress window while the transfer runs: the transfer still ends, the
// result says the user cancelled unless the reply failed afterwards.
void TstGetSmallFileFromUrl::cancelMarksTheResult()
{
    QFETCH(QString, path);
    QFETCH(int, errorType);
    QFETCH(QString, message);

    // Runs after the request has arrived and before the answer, so the cancel falls in the middle
    // of the transfer, while the shared progress form is in use.
    mServer.mOnRequest = [] {
        if (TProgressForm *form = TLongRunningTask::sharedForm())
            Q_EMIT form->cancelled();
    };
    TTaskResult result;
    QByteArray data;
    const bool ok =
        TGetSmallFileFromUrl::download(result, nullptr, QStringLiteral("Fetching"), mServer.url(path), data);
    // Removed before the checks, since a failing one returns early and the hook would then cancel
    // the transfers of later tests.
    mServer.mOnRequest = nullptr;
    QVERIFY(!ok);
    QCOMPARE(int(result.errorType()), errorType);
    if (!message.isEmpty())
        QCOMPARE(result.message(), message);
}

void TstGetSmallFileFromUrl::localAddressesSkipTheStatusCheck()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("local.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"local\":true}");
    // Closing flushes the content to disk, so the download below finds the whole file.
    file.close();

    TTaskResult result;
    QByteArray data;
    QVERIFY2(TGetSmallFileFromUrl::download(result, nullptr, QStringLiteral("Reading"),
                                            QUrl::fromLocalFile(file.fileName()).toString(), data),
             qPrintable(result.message()));
    QCOMPARE(data, QByteArray("{\"local\":true}"));
    // Uses the same buffer as the file above; the comparison that follows shows that the old
    // content is replaced, not added to.
    QVERIFY2(TGetSmallFileFromUrl::download(result, nullptr, QStringLiteral("Reading"),
                                            QStringLiteral("qrc:/fetch/fetched_resource.txt"), data),
             qPrintable(result.message()));
    QCOMPARE(data, QByteArray("resource text"));
}

// Without the developer setting nothing goes out over plain http, not even to a loopback
// host; the setting never opens plain http to another host.
void TstGetSmallFileFromUrl::plainHttpNeedsTheDeveloperSetting()
{
    setLoopbackHttp(false);
    // The address is one the server would answer, so a request that slipped through would raise
    // this count.
    const int before = mServer.mConnections;
    TTaskResult result;
    QByteArray data;
    const QString url = mServer.url(QStringLiteral("/pieces"));
    QVERIFY(!TGetSmallFileFromUrl::download(result, nullptr, QStringLiteral("Fetching"), url, data));
    QCOMPARE(result.message(), QStringLiteral("The address %1 may not be used.").arg(url));
    QVERIFY(data.isEmpty());

    setLoopbackHttp(true);
    QVERIFY(!TGetSmallFileFromUrl::download(result, nullptr, QStringLiteral("Fetching"),
                                            QStringLiteral("http://elsewhere.invalid/file.json"), data));
    QCOMPARE(result.message(), QStringLiteral("The address http://elsewhere.invalid/file.json may not be used."));
    QCOMPARE(mServer.mConnections, before);
}

// Supplies a QApplication, which the progress window needs because it is a widget.
QTEST_MAIN(TstGetSmallFileFromUrl)
#include "tst_get_small_file_from_url.moc"
