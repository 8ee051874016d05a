#pragma once

#include <QtCore/QList>
#include <QtCore/QtGlobal>

#include <condition_variable>
#include <functional>
#include <mutex>

// A monotonic clock in nanoseconds that a thread can sleep on until an absolute deadline,
// or until what it waits for has happened. The system clock serves the program; tests step
// a manual one.
class TSteadyClock
{
public:
    // What a sleeper waits for besides the deadline; read under the clock's lock.
    using Woken = std::function<bool()>;

    virtual ~TSteadyClock() = default;

    // The process-wide clock over std::chrono::steady_clock.
    static TSteadyClock &system();

    virtual qint64 nowNsecs() const = 0;
    // Returns once the clock reaches the deadline or woken() holds (at once when it holds
    // already). woken is read under the clock's lock, which wake() also takes, so a change
    // made before wake() is never missed, however close to the start of the sleep it comes.
    virtual void sleepUntil(qint64 deadlineNsecs, const Woken &woken = {}) = 0;
    // Has the sleepers read their woken() again: call it after changing what it reads.
    virtual void wake() = 0;
    // A thread that will sleep on the clock registers for its lifetime.
    virtual void attach() {}
    virtual void detach() {}

    qint64 nowMsecs() const { return nowNsecs() / 1000000; }
};

class TSystemSteadyClock : public TSteadyClock
{
public:
    qint64 nowNsecs() const override;
    void sleepUntil(qint64 deadlineNsecs, const Woken &woken = {}) override;
    void wake() override;

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
};

// Time moves only when the test says so. advanceMsecs() lets the attached threads finish
// what they were woken for, moves the time, and returns once they have done what fell due
// and sleep again towards a later deadline: a test sees the effects of each step without
// waiting on the wall clock.
class TManualSteadyClock : public TSteadyClock
{
public:
    qint64 nowNsecs() const override;
    void sleepUntil(qint64 deadlineNsecs, const Woken &woken = {}) override;
    void wake() override;
    void attach() override;
    void detach() override;

    void advanceMsecs(qint64 msecs);
    // Waits until the attached threads sleep again (after a wake, say).
    void settle();

private:
    bool allAsleep() const;

    struct Sleeper
    {
        qint64 deadline;
        const Woken *woken;

        bool isDue(qint64 now) const { return now >= deadline || (*woken && (*woken)()); }
    };

    mutable std::mutex mMutex;
    std::condition_variable mCondition;
    qint64 mNow = 1000000000; // a start that is not 0, like a real clock's
    int mAttached = 0;
    QList<Sleeper *> mSleepers;
};
