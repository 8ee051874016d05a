#pragma once

#include <QtCore/QByteArray>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

// The body of an answer that a worker writes while the connection's thread sends it, so
// that a large select is never held whole in memory. The worker writes; when it has
// written more than the capacity that is not yet sent, it waits until the connection has
// taken some or the stall limit passes. The connection reads until the worker has
// finished; a connection that goes away abandons the stream, and the worker's next
// write fails, so that it stops reading rows no one will get.
class TCloudPeerAnswerStream
{
public:
    TCloudPeerAnswerStream(qsizetype capacity, std::chrono::milliseconds stallLimit);

    // The worker's side.
    // Marks the answer as sent by the stream; the connection's thread, waiting for the
    // answer, then sends what the worker writes.
    void begin();
    // False when the connection has gone or took nothing for the stall limit.
    bool write(const QByteArray &bytes);
    // Nothing more follows.
    void finish();

    // The connection's side.
    // Waits until the worker has begun the stream or is done with the request; true when
    // the answer goes by the stream.
    bool waitForBegin();
    // Waits at most the time for the same: whether the worker has begun the stream or is done.
    bool decidedWithin(std::chrono::milliseconds within);
    // The worker is done with the request (called whether or not it began the stream).
    void done();
    // Waits until the worker is done with the request.
    void waitUntilDone();
    // Up to max bytes into buffer; waits for them. 0 once the worker has finished and
    // everything is read; -1 when the worker stopped the stream without finishing it.
    qsizetype read(char *buffer, qsizetype max);
    // The connection is gone: writes fail from now on.
    void abandon();

    bool begun() const;

private:
    const qsizetype mCapacity;
    const std::chrono::milliseconds mStallLimit;
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<QByteArray> mChunks;
    qsizetype mHeadOffset = 0;
    qsizetype mBuffered = 0;
    bool mBegun = false;
    bool mFinished = false;
    bool mDone = false;
    bool mAbandoned = false;
};
