/*
 * Passes byte chunks from a writing thread to a reading one through a bounded queue. One mutex
 * guards all the state and one condition variable serves both sides, so each change of state
 * notifies all waiters and each waiter checks its own condition again. Begun, finished, done and
 * abandoned are flags that are set and not reset, so a stream serves one answer.
 */
#include "cloud_peer_answer_stream.h"

#include <algorithm>
#include <cstring>

TCloudPeerAnswerStream::TCloudPeerAnswerStream(qsizetype capacity, std::chrono::milliseconds stallLimit)
    : mCapacity(capacity)
    , mStallLimit(stallLimit)
{
}

void TCloudPeerAnswerStream::begin()
{
    {
        const std::lock_guard lock(mMutex);
        mBegun = true;
    }
    mChanged.notify_all();
}

// The capacity is checked before the bytes are added, so one write may exceed it: with a capacity
// of 100 and 90 waiting, 50 more are accepted, and the next write waits.
bool TCloudPeerAnswerStream::write(const QByteArray &bytes)
{
    std::unique_lock lock(mMutex);
    // The limit counts from the last time the connection took anything, not from the write.
    while (!mAbandoned && mBuffered > mCapacity) {
        const qsizetype before = mBuffered;
        if (!mChanged.wait_for(lock, mStallLimit, [&] { return mAbandoned || mBuffered < before; })) {
            mAbandoned = true;
            break;
        }
    }
    if (mAbandoned)
        return false;
    if (!bytes.isEmpty()) {
        mChunks.push_back(bytes);
        mBuffered += bytes.size();
    }
    lock.unlock();
    mChanged.notify_all();
    return true;
}

void TCloudPeerAnswerStream::finish()
{
    {
        const std::lock_guard lock(mMutex);
        mFinished = true;
    }
    mChanged.notify_all();
}

// The begun flag decides even if the worker is already done, so a short answer written at once is
// still sent from the stream.
bool TCloudPeerAnswerStream::waitForBegin()
{
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return mBegun || mDone; });
    return mBegun;
}

bool TCloudPeerAnswerStream::decidedWithin(std::chrono::milliseconds within)
{
    std::unique_lock lock(mMutex);
    return mChanged.wait_for(lock, within, [this] { return mBegun || mDone; });
}

void TCloudPeerAnswerStream::done()
{
    {
        const std::lock_guard lock(mMutex);
        mDone = true;
    }
    mChanged.notify_all();
}

void TCloudPeerAnswerStream::waitUntilDone()
{
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return mDone; });
}

qsizetype TCloudPeerAnswerStream::read(char *buffer, qsizetype max)
{
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return !mChunks.empty() || mFinished || mDone || mAbandoned; });
    // Chunks are handed out before any end is reported, so what was written ahead of finish() is
    // not lost.
    if (mChunks.empty())
        return mFinished ? 0 : -1;
    qsizetype copied = 0;
    while (copied < max && !mChunks.empty()) {
        const QByteArray &chunk = mChunks.front();
        // mHeadOffset is the part of the first chunk already taken: of 10 bytes with offset 4, a
        // read of 3 takes 3 and moves it to 7.
        const qsizetype take = std::min(max - copied, chunk.size() - mHeadOffset);
        std::memcpy(buffer + copied, chunk.constData() + mHeadOffset, size_t(take));
        copied += take;
        mHeadOffset += take;
        if (mHeadOffset == chunk.size()) {
            mChunks.pop_front();
            mHeadOffset = 0;
        }
    }
    mBuffered -= copied;
    lock.unlock();
    mChanged.notify_all();
    return copied;
}

void TCloudPeerAnswerStream::abandon()
{
    {
        const std::lock_guard lock(mMutex);
        mAbandoned = true;
        mChunks.clear();
        mBuffered = 0;
        mHeadOffset = 0;
    }
    mChanged.notify_all();
}

bool TCloudPeerAnswerStream::begun() const
{
    const std::lock_guard lock(mMutex);
    return mBegun;
}
