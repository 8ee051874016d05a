#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>

#include <functional>
#include <memory>

class TCloudPeerAnswerStream;

// What the service answers to one HTTP request.
struct TCloudPeerHttpReply
{
    int status = 200;
    QByteArray reason = "OK";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Drop the connection instead of answering.
    bool closeWithoutAnswer = false;
    // When set, the connection is held without an answer while this says so (asked now and
    // then on the connection's thread), for at most the server's hold time or until the
    // server stops; then the reply is sent (or the connection dropped) as above.
    std::function<bool()> holdWhile;
    // When above 0, there is no answer yet: the request is a sign-in to be asked again, with
    // its turn taken, once it has waited this long (on the connection's thread).
    int turnWaitMs = 0;
    // When set, the body is what a worker writes to the stream as it goes, not body.
    std::shared_ptr<TCloudPeerAnswerStream> stream;
};

// An answer with a plain-text body.
inline TCloudPeerHttpReply plainTextReply(int status, const QByteArray &reason, const QByteArray &text = QByteArray())
{
    TCloudPeerHttpReply reply;
    reply.status = status;
    reply.reason = reason;
    reply.headers = {{"Content-Type", "text/plain; charset=utf-8"}};
    reply.body = text;
    return reply;
}
