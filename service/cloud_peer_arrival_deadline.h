#pragma once

#include "cloud_peer_deadlines.h"

#include <chrono>
#include <mutex>
#include <map>

// The time a request has to arrive whole: from the moment its connection opens, or its
// connection's last answer went, until the request's last byte is in; and a shorter time
// for the TLS handshake and the request's head, so that connections that send nothing (or
// half a handshake) hold their places only briefly. Unlike an idle
// time-out it does not start again with each byte, so that a client that sends a byte
// now and then holds its connection no longer than one that sends nothing. A connection
// whose request is late is shut down; one whose request is being answered is not.
class TCloudPeerArrivalDeadline
{
public:
    TCloudPeerArrivalDeadline(std::chrono::milliseconds head, std::chrono::milliseconds deadline);

    // A new connection on the socket: its first request is awaited.
    void opened(const void *connection, int socket);
    // The head of the connection's request is in: its body has the rest of the deadline.
    void headArrived(const void *connection, int socket);
    // The request is in: it is answered without a deadline.
    void answering(const void *connection);
    // The answer went: the connection's next request on the socket is awaited.
    void awaiting(const void *connection, int socket);
    void closed(const void *connection);

private:
    void closeAt(const void *connection, int socket, TCloudPeerDeadlines::Clock::time_point at, const char *what);

    const std::chrono::milliseconds mHead;
    const std::chrono::milliseconds mDeadline;
    // Connections open now, with when their request was first awaited: a socket number of a
    // closed one may already be another's.
    std::mutex mMutex;
    std::map<const void *, TCloudPeerDeadlines::Clock::time_point> mOpen;
    TCloudPeerDeadlines mDeadlines;
};
