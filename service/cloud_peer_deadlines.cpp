/*
 * Keeps one timed action for each key in a map and has a single thread run those that are due,
 * sleeping until the nearest deadline left.
 */
#include "cloud_peer_deadlines.h"

TCloudPeerDeadlines::TCloudPeerDeadlines()
    : mThread([this] { run(); })
{
}

TCloudPeerDeadlines::~TCloudPeerDeadlines()
{
    {
        const std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mChanged.notify_all();
    mThread.join();
}

void TCloudPeerDeadlines::set(const void *key, Clock::time_point deadline, std::function<void()> action)
{
    {
        const std::lock_guard lock(mMutex);
        mDue[key] = {deadline, std::move(action)};
    }
    // The new deadline may come before the one the thread is waiting for.
    mChanged.notify_all();
}

void TCloudPeerDeadlines::clear(const void *key)
{
    const std::lock_guard lock(mMutex);
    mDue.erase(key);
}

void TCloudPeerDeadlines::run()
{
    std::unique_lock lock(mMutex);
    while (!mStopping) {
        const auto now = Clock::now();
        auto next = Clock::time_point::max();
        for (auto due = mDue.begin(); due != mDue.end();) {
            if (due->second.deadline > now) {
                next = std::min(next, due->second.deadline);
                ++due;
                continue;
            }
            // Taken out of the map before it runs, so it is done once. The lock is still held, so
            // an action that calls set() or clear() deadlocks.
            const std::function<void()> action = std::move(due->second.action);
            due = mDue.erase(due);
            action();
        }
        if (next == Clock::time_point::max())
            mChanged.wait(lock);
        else
            mChanged.wait_until(lock, next);
    }
}
