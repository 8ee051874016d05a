#pragma once

#include "cloud_peer_http_reply.h"
#include "cloud_peer_http_request.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtNetwork/QTcpSocket>

class TCloudPeerResponder;

// One client connection: reads HTTP/1.1 requests one after the other (keep-alive) and
// writes the responder's answers, each after the configured delay.
class TCloudPeerConnection : public QObject
{
    Q_OBJECT

public:
    TCloudPeerConnection(QTcpSocket *socket, TCloudPeerResponder &responder, int delayMs,
                         QObject *parent = nullptr);

private:
    void answer(const TCloudPeerHttpRequest &request);
    // Takes one complete request off the input; false while it is incomplete.
    bool takeRequest(TCloudPeerHttpRequest &request);
    void readInput();
    void refuse(int status, const QByteArray &reason);
    void write(const TCloudPeerHttpReply &reply, bool keepAlive);

    QPointer<QTcpSocket> mSocket;
    TCloudPeerResponder &mResponder;
    int mDelayMs;
    QByteArray mInput;
    bool mAnswering = false;
};
