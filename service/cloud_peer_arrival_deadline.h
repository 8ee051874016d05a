#pragma once

#include "cloud_peer_deadlines.h"

#include <chrono>
#include <mutex>
#include <set>

// The time a request has to arrive whole: from the moment its connection opens, or its
// connection's last answer went, until the request's last byte is in. Unlike an idle
// time-out it does not start again with each byte, so that a client that sends a byte
// now and then holds its connection no longer than one that sends nothing. A connection
// whose request is late is shut down; one whose request is being answered is not.
class TCloudPeerArrivalDeadline
{
public:
    explicit TCloudPeerArrivalDeadline(std::chrono::milliseconds deadline);

    // A new connection on the socket: its first request is awaited.
    void opened(const void *connection, int socket);
    // The request is in: it is answered without a deadline.
    void answering(const void *connection);
    // The answer went: the connection's next request on the socket is awaited.
    void awaiting(const void *connection, int socket);
    void closed(const void *connection);

private:
    const std::chrono::milliseconds mDeadline;
    // Connections open now: a socket number of a closed one may already be another's.
    std::mutex mMutex;
    std::set<const void *> mOpen;
    TCloudPeerDeadlines mDeadlines;
};
