#pragma once

#include "cloud_peer_http_reply.h"
#include "cloud_peer_http_request.h"
#include "cloud_peer_options.h"
#include "cloud_peer_arrival_deadline.h"
#include "cloud_peer_workers.h"

#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtSql/QSqlDatabase>

#include <condition_variable>
#include <functional>
#include <mutex>

struct MHD_Daemon;

// The service's listener: HTTPS with TLS 1.2 or later (or, as a developer setting, plain http) on the loopback
// interface only, on GNU libmicrohttpd. Each connection is served by a thread of its own
// (polled, so that a school's thousand connections are no limit of select()), which
// receives the request within the limits below and hands it to a free worker (see
// TCloudPeerWorkers) for its answer, so that a slow or oversized request holds only its
// own connection, and a slow statement only its own worker.
class TCloudPeerServer : public QObject
{
    Q_OBJECT

public:
    // The header block of a request (request line and header fields) must fit in this.
    static constexpr int MaxHeaderBytes = 32 * 1024;
    // Protocol documents of signed-in users and uploads (media items, answer attachments
    // within their own limit).
    static constexpr qint64 MaxBodyBytes = 16 * 1024 * 1024;
    // Any other body, such as a sign-in's.
    static constexpr qint64 MaxUnsignedBodyBytes = 64 * 1024;
    // A connection on which nothing arrives for this long is closed (a request besides
    // has the options' deadline to arrive whole).
    static constexpr int IdleTimeoutSecs = 60;
    // The stack of a connection's thread.
    static constexpr int ConnectionStackBytes = 512 * 1024;
    // A reply held on purpose (see TCloudPeerHttpReply::holdWhile) is held no longer.
    static constexpr int MaxHoldSecs = 300;

    // The workers attach the database of the owner's connection.
    TCloudPeerServer(const TCloudPeerOptions &options, const QSqlDatabase &owner, QObject *parent = nullptr);
    ~TCloudPeerServer() override;

    // Starts listening on 127.0.0.1; false with the reason in error.
    bool listen(QString *error);
    // The entry point clients post to.
    QUrl entryPoint() const;
    // The answer to a complete request, worked out by a worker; called from the
    // connection's thread, which it blocks until then. A request whose client has gone
    // (clientGone says so) before a worker took it is dropped.
    TCloudPeerHttpReply answer(const TCloudPeerHttpRequest &request, const std::function<bool()> &clientGone = {});
    // Whether the peer of the connected socket has closed it (or it failed).
    static bool peerHasClosed(int socket);
    // Whether a body that has grown past the cap of those before sign-in may go on: its
    // head names a request other than a sign-in, with a live session.
    bool admitsLargeBody(const TCloudPeerHttpRequest &request);
    // Whether the head of the body names a sign-in (or none can be read).
    static bool isSignIn(const TCloudPeerHttpRequest &request);
    TCloudPeerArrivalDeadline &arrivalDeadline() { return mArrivalDeadline; }
    // The paths of media and attachment uploads, whose bodies may be large.
    static bool isUploadPath(const QByteArray &path);

private:
    TCloudPeerOptions mOptions;
    TCloudPeerWorkers mWorkers;
    TCloudPeerArrivalDeadline mArrivalDeadline;
    // libmicrohttpd keeps pointers to the certificate and key while it runs.
    QByteArray mCertificatePem;
    QByteArray mKeyPem;
    MHD_Daemon *mDaemon = nullptr;
    // Held replies end early when the server stops.
    std::mutex mHoldMutex;
    std::condition_variable mHoldEnd;
    bool mStopping = false;
    quint16 mPort = 0;
};
