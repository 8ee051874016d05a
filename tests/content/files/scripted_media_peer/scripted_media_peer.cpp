/*
 * Runs a small HTTPS server on the local host in a thread of its own and answers requests with
 * scripts chosen by path. start() launches the thread and waits for its port; run() owns the
 * server and its event loop, and gives each socket a connection object that collects one request,
 * records it through take() and writes the scripted answer. The test thread adds scripts and reads
 * counts, headers and bodies meanwhile, so mMutex guards these, the port and the error text.
 */
#include "scripted_media_peer.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QSemaphore>
#include <QtCore/QTimer>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QSslSocket>

namespace {

// Returns no bytes when the file cannot be opened, the same as for an empty file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// One connection: reads one request, answers it as scripted, closes.
class TScriptedMediaPeerConnection : public QObject
{
public:
    // Being a child of the socket, the object needs no owner: it goes when the socket deletes
    // itself after disconnecting.
    TScriptedMediaPeerConnection(TScriptedMediaPeer *peer, QSslSocket *socket)
        : QObject(socket),
          mPeer(peer),
          mSocket(socket)
    {
        connect(socket, &QSslSocket::readyRead, this, [this] { read(); });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    // Runs for each piece of data that arrives and returns until the request is complete. With the
    // header end at 100, 110 bytes received and a content length of 8, only 110 - 100 - 4 = 6 body
    // bytes are there, so it waits for more.
    void read()
    {
        mBuffer += mSocket->readAll();
        const qsizetype headerEnd = mBuffer.indexOf("\r\n\r\n");
        if (headerEnd < 0 || mAnswered)
            return;
        const QList<QByteArray> lines = mBuffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        QHash<QByteArray, QByteArray> headers;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            // Names are stored in lowercase, so lookups must use lowercase too. A repeated header
            // keeps its last value.
            if (colon > 0)
                headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = headers.value("content-length").toLongLong();
        if (mBuffer.size() - headerEnd - 4 < length)
            return;
        // Set before take(), so data that arrives later cannot count or answer the request twice.
        mAnswered = true;
        // Decodes the path and drops the query: "/media/%7Ba%7D?x=1" is looked up as "/media/{a}".
        const QByteArray path = QUrl::fromEncoded(requestLine.value(1)).path().toUtf8();
        const std::optional<TScriptedMediaPeer::Script> script =
            mPeer->take(path, headers, mBuffer.mid(headerEnd + 4, length));
        if (script && script->stall)
            return; // holds the connection open without a word
        if (!script) {
            write(404, "Not Found", {}, "no script\n");
            return;
        }
        const QByteArray checksum = QCryptographicHash::hash(script->body, QCryptographicHash::Sha256).toHex();
        QList<QPair<QByteArray, QByteArray>> extra;
        // Without a scripted tag the quoted SHA-256 of the body is sent; an empty scripted tag
        // leaves the header out.
        const QByteArray etag = script->etag.value_or("\"" + checksum + "\"");
        if (!etag.isEmpty())
            extra.append({"ETag", etag});
        QByteArray asked = headers.value("if-none-match");
        asked.replace('"', QByteArray());
        // Compares with the checksum of the body even if another tag was scripted. This answer
        // also skips the delay.
        if (script->notModified && !asked.isEmpty() && asked == checksum) {
            write(304, "Not Modified", extra, QByteArray());
            return;
        }
        if (script->delayMs > 0) {
            // The values are captured by copy because the script is gone when the timer fires.
            // With this object as context, nothing is written if the socket was deleted in the
            // meantime.
            QTimer::singleShot(script->delayMs, this, [this, status = script->status, extra, body = script->body] {
                write(status, "Scripted", extra, body);
            });
            return;
        }
        write(script->status, "Scripted", extra, script->body);
    }

    void write(int status, const QByteArray &reason, const QList<QPair<QByteArray, QByteArray>> &headers,
               const QByteArray &body)
    {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\n";
        for (const auto &[name, value] : headers)
            head += name + ": " + value + "\r\n";
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
        mSocket->write(head + body);
        // Closes only after the pending bytes have been written.
        mSocket->disconnectFromHost();
    }

    TScriptedMediaPeer *mPeer;
    QSslSocket *mSocket;
    QByteArray mBuffer;
    bool mAnswered = false;
};

bool TScriptedMediaPeer::start(const QString &certificateFile, const QString &keyFile, QString *error)
{
    mCertificateFile = certificateFile;
    mKeyFile = keyFile;
    QThread::start();
    // Wait until the thread listens or gave up.
    while (!isFinished()) {
        {
            // The lock lives in its own block and is released before yielding; otherwise run()
            // could not publish its port or error.
            QMutexLocker locker(&mMutex);
            if (mPort != 0 || !mError.isEmpty())
                break;
        }
        QThread::yieldCurrentThread();
    }
    QMutexLocker locker(&mMutex);
    if (mPort == 0 && error)
        *error = mError.isEmpty() ? QStringLiteral("the peer thread ended") : mError;
    return mPort != 0;
}

TScriptedMediaPeer::~TScriptedMediaPeer()
{
    // Ends the event loop and waits for the thread, which still uses the members and must not
    // outlive them.
    quit();
    wait();
}

void TScriptedMediaPeer::run()
{
    QSslServer server;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(QSslCertificate::fromData(readFile(mCertificateFile), QSsl::Pem));
    // QSslKey must be told the algorithm and is null when it does not fit, so RSA is tried after
    // EC.
    QSslKey key(readFile(mKeyFile), QSsl::Ec, QSsl::Pem);
    if (key.isNull())
        key = QSslKey(readFile(mKeyFile), QSsl::Rsa, QSsl::Pem);
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server.setSslConfiguration(configuration);
    connect(&server, &QSslServer::pendingConnectionAvailable, &server, [this, &server] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket *socket = server.nextPendingConnection())
            new TScriptedMediaPeerConnection(this, static_cast<QSslSocket *>(socket));
    });
    // No port is given, so the system picks a free one. On failure the thread ends and start()
    // returns the text.
    if (!server.listen(QHostAddress::LocalHost)) {
        QMutexLocker locker(&mMutex);
        mError = server.errorString();
        return;
    }
    {
        QMutexLocker locker(&mMutex);
        mPort = server.serverPort();
    }
    exec();
}

// Replaces an earlier script for the same path; counts and recorded requests stay.
void TScriptedMediaPeer::script(const QByteArray &path, const Script &script)
{
    QMutexLocker locker(&mMutex);
    mScripts.insert(path, script);
}

int TScriptedMediaPeer::requestCount(const QByteArray &path) const
{
    QMutexLocker locker(&mMutex);
    return mCounts.value(path);
}

QHash<QByteArray, QByteArray> TScriptedMediaPeer::lastHeaders(const QByteArray &path) const
{
    QMutexLocker locker(&mMutex);
    return mHeaders.value(path);
}

QByteArray TScriptedMediaPeer::lastBody(const QByteArray &path) const
{
    QMutexLocker locker(&mMutex);
    return mBodies.value(path);
}

// Needs a successful start(), as the port is 0 before that.
QUrl TScriptedMediaPeer::url(const QByteArray &path) const
{
    QMutexLocker locker(&mMutex);
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(mPort).arg(QString::fromLatin1(path)));
}

// Records the request before looking for a script, so paths without one are counted too. The
// script is copied and stays in place: repeated requests get the same answer.
std::optional<TScriptedMediaPeer::Script> TScriptedMediaPeer::take(const QByteArray &path,
                                                                    const QHash<QByteArray, QByteArray> &headers,
                                                                    const QByteArray &body)
{
    QMutexLocker locker(&mMutex);
    ++mCounts[path];
    mHeaders.insert(path, headers);
    mBodies.insert(path, body);
    const auto found = mScripts.constFind(path);
    if (found == mScripts.cend())
        return std::nullopt;
    return *found;
}
