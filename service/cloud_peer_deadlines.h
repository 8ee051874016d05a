#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

// A thread that does what is due at each deadline set: an action is done once, unless it
// is cleared or set anew before. Actions run under the lock that set() and clear() take,
// so that once clear() has returned, the key's action neither runs nor is running.
class TCloudPeerDeadlines
{
public:
    using Clock = std::chrono::steady_clock;

    TCloudPeerDeadlines();
    ~TCloudPeerDeadlines();
    TCloudPeerDeadlines(const TCloudPeerDeadlines &) = delete;
    TCloudPeerDeadlines &operator=(const TCloudPeerDeadlines &) = delete;

    void set(const void *key, Clock::time_point deadline, std::function<void()> action);
    void clear(const void *key);

private:
    struct Due
    {
        Clock::time_point deadline;
        std::function<void()> action;
    };

    void run();

    std::mutex mMutex;
    std::condition_variable mChanged;
    std::map<const void *, Due> mDue;
    bool mStopping = false;
    std::thread mThread;
};
