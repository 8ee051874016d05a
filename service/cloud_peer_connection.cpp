/*
 * Turns the bytes of one socket into requests and writes the replies back in the same order. Input
 * gathers in mInput, takeRequest cuts one complete request off its front, and answer passes it to
 * the responder, at once or after the delay. mAnswering lets one request through at a time; when
 * its reply is written, answer calls readInput again for whatever has gathered meanwhile.
 * Malformed or oversized input goes to refuse, which replies with an error and closes.
 */
#include "cloud_peer_connection.h"

#include "cloud_peer_responder.h"

#include <QtCore/QTimer>

namespace {

constexpr qsizetype MaxHeaderBytes = 64 * 1024;
constexpr qsizetype MaxBodyBytes = 32 * 1024 * 1024;

} // namespace

TCloudPeerConnection::TCloudPeerConnection(QTcpSocket *socket, TCloudPeerResponder &responder, int delayMs,
                                           QObject *parent)
    : QObject(parent)
    , mSocket(socket)
    , mResponder(responder)
    , mDelayMs(delayMs)
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &TCloudPeerConnection::readInput);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    // Bytes that arrived before the connect above raise no new signal, so they are read here.
    readInput();
}

void TCloudPeerConnection::answer(const TCloudPeerHttpRequest &request)
{
    // The client may have gone during the delay. A request still buffered behind a closing reply
    // also ends here, as the socket has left ConnectedState.
    if (!mSocket || mSocket->state() != QAbstractSocket::ConnectedState)
        return;
    const TCloudPeerHttpReply reply = mResponder.answer(request);
    if (reply.closeWithoutAnswer) {
        mSocket->abort();
        return;
    }
    // A redirected client goes on over a new connection.
    const bool redirect = reply.status >= 300 && reply.status < 400;
    write(reply, request.keepAlive && !redirect);
    // mAnswering stays set, so later input on this connection is gathered but not answered.
    if (redirect)
        return;
    // Cleared before readInput, which would otherwise return early and leave a request already
    // buffered waiting for the next readyRead.
    mAnswering = false;
    readInput();
}

void TCloudPeerConnection::readInput()
{
    if (!mSocket)
        return;
    mInput += mSocket->readAll();
    if (mAnswering)
        return;
    TCloudPeerHttpRequest request;
    if (!takeRequest(request))
        return;
    mAnswering = true;
    // With this as context, the timer is dropped if the connection is deleted first.
    if (mDelayMs > 0)
        QTimer::singleShot(mDelayMs, this, [this, request] { answer(request); });
    else
        answer(request);
}

void TCloudPeerConnection::refuse(int status, const QByteArray &reason)
{
    TCloudPeerHttpReply reply;
    reply.status = status;
    reply.reason = reason;
    write(reply, false);
    mInput.clear();
}

bool TCloudPeerConnection::takeRequest(TCloudPeerHttpRequest &request)
{
    const qsizetype headerEnd = mInput.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (mInput.size() > MaxHeaderBytes)
            refuse(431, "Request Header Fields Too Large");
        return false;
    }
    const QList<QByteArray> lines = mInput.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        refuse(400, "Bad Request");
        return false;
    }
    request.method = requestLine[0];
    request.path = requestLine[1].split('?').value(0);
    request.keepAlive = requestLine[2] != "HTTP/1.0";
    qint64 contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = lines[i].left(colon).trimmed().toLower();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name == "content-length") {
            bool ok = false;
            contentLength = value.toLongLong(&ok);
            if (!ok || contentLength < 0) {
                refuse(400, "Bad Request");
                return false;
            }
        } else if (name == "transfer-encoding") {
            // Only Content-Length marks where a body ends here; chunked bodies are not decoded.
            refuse(411, "Length Required");
            return false;
        } else if (name == "connection") {
            request.keepAlive = value.toLower() != "close";
        }
    }
    // Checked on the announced length, before the body is waited for.
    if (contentLength > MaxBodyBytes) {
        refuse(413, "Content Too Large");
        return false;
    }
    const qsizetype bodyStart = headerEnd + 4;
    // Nothing has been removed yet, so the header is parsed again on the next input. With
    // headerEnd 100 and a length of 20, the request is complete at 124 bytes.
    if (mInput.size() - bodyStart < contentLength)
        return false;
    request.body = mInput.mid(bodyStart, contentLength);
    mInput.remove(0, bodyStart + contentLength);
    return true;
}

void TCloudPeerConnection::write(const TCloudPeerHttpReply &reply, bool keepAlive)
{
    if (!mSocket)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reply.reason + "\r\n";
    for (const auto &[name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    head += "\r\n";
    mSocket->write(head + reply.body);
    // Closes after pending bytes are sent, unlike abort, which discards them.
    if (!keepAlive)
        mSocket->disconnectFromHost();
}
