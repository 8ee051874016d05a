#include "cloud_peer_arrival_deadline.h"

#include <QtCore/QLoggingCategory>

#include <sys/socket.h>

Q_DECLARE_LOGGING_CATEGORY(lcCloudPeer)

TCloudPeerArrivalDeadline::TCloudPeerArrivalDeadline(std::chrono::milliseconds deadline)
    : mDeadline(deadline)
{
}

void TCloudPeerArrivalDeadline::opened(const void *connection, int socket)
{
    {
        const std::lock_guard lock(mMutex);
        mOpen.insert(connection);
    }
    awaiting(connection, socket);
}

void TCloudPeerArrivalDeadline::answering(const void *connection)
{
    mDeadlines.clear(connection);
}

void TCloudPeerArrivalDeadline::awaiting(const void *connection, int socket)
{
    const std::lock_guard lock(mMutex);
    if (!mOpen.contains(connection))
        return;
    const qint64 deadlineMs = mDeadline.count();
    mDeadlines.set(connection, TCloudPeerDeadlines::Clock::now() + mDeadline, [socket, deadlineMs] {
        // The connection's thread, blocked reading, sees the end of the stream and closes
        // the connection itself.
        ::shutdown(socket, SHUT_RDWR);
        qCInfo(lcCloudPeer) << "a connection was closed: its request did not arrive within" << deadlineMs << "ms";
    });
}

void TCloudPeerArrivalDeadline::closed(const void *connection)
{
    const std::lock_guard lock(mMutex);
    mOpen.erase(connection);
    mDeadlines.clear(connection);
}
