/*
 * Keeps for each open connection the time from which its request is awaited and sets the matching
 * deadline. A connection goes from opened() through headArrived() to answering(), then back to
 * awaiting() for its next request, until closed().
 */
#include "cloud_peer_arrival_deadline.h"

#include <QtCore/QLoggingCategory>

#include <sys/socket.h>

Q_DECLARE_LOGGING_CATEGORY(lcCloudPeer)

TCloudPeerArrivalDeadline::TCloudPeerArrivalDeadline(std::chrono::milliseconds head, std::chrono::milliseconds deadline)
    : mHead(std::min(head, deadline))
    , mDeadline(deadline)
{
}

// The lock is released before awaiting(), which takes the same non-recursive mutex.
void TCloudPeerArrivalDeadline::opened(const void *connection, int socket)
{
    {
        const std::lock_guard lock(mMutex);
        mOpen.insert_or_assign(connection, TCloudPeerDeadlines::Clock::now());
    }
    awaiting(connection, socket);
}

void TCloudPeerArrivalDeadline::headArrived(const void *connection, int socket)
{
    const std::lock_guard lock(mMutex);
    const auto open = mOpen.find(connection);
    // Counts from the start of the wait, not from now: with a deadline of 60 s, a head that took 8
    // s leaves 52 s for the body.
    if (open != mOpen.end())
        closeAt(connection, socket, open->second + mDeadline, "request");
}

void TCloudPeerArrivalDeadline::answering(const void *connection)
{
    mDeadlines.clear(connection);
}

void TCloudPeerArrivalDeadline::awaiting(const void *connection, int socket)
{
    const std::lock_guard lock(mMutex);
    const auto open = mOpen.find(connection);
    if (open == mOpen.end())
        return;
    open->second = TCloudPeerDeadlines::Clock::now();
    closeAt(connection, socket, open->second + mHead, "handshake and request head");
}

void TCloudPeerArrivalDeadline::closeAt(const void *connection, int socket, TCloudPeerDeadlines::Clock::time_point at,
                                        const char *what)
{
    mDeadlines.set(connection, at, [socket, what] {
        // The connection's thread, blocked reading, sees the end of the stream and closes
        // the connection itself.
        ::shutdown(socket, SHUT_RDWR);
        qCInfo(lcCloudPeer) << "a connection was closed: its" << what << "did not arrive in time";
    });
}

// Both go under one lock, so a late awaiting() finds no entry and sets no deadline on a socket
// number that may be reused.
void TCloudPeerArrivalDeadline::closed(const void *connection)
{
    const std::lock_guard lock(mMutex);
    mOpen.erase(connection);
    mDeadlines.clear(connection);
}
