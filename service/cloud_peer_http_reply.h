#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>

// What the service answers to one HTTP request.
struct TCloudPeerHttpReply
{
    int status = 200;
    QByteArray reason = "OK";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Drop the connection instead of answering.
    bool closeWithoutAnswer = false;
};
