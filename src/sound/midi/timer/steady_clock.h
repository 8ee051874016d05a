#pragma once

#include <QtCore/QList>
#include <QtCore/QtGlobal>

#include <condition_variable>
#include <mutex>

// A monotonic clock in nanoseconds that a thread can sleep on until an absolute deadline,
// and whose sleepers can be woken early. The system clock serves the program; tests step
// a manual one.
class TSteadyClock
{
public:
    virtual ~TSteadyClock() = default;

    // The process-wide clock over std::chrono::steady_clock.
    static TSteadyClock &system();

    virtual qint64 nowNsecs() const = 0;
    // Returns once the clock reaches the deadline or wake() is called.
    virtual void sleepUntil(qint64 deadlineNsecs) = 0;
    // Ends the sleeps under way; a pending wake, given while nobody sleeps, also ends the
    // next sleep at once.
    virtual void wake(bool pending) = 0;
    // A thread that will sleep on the clock registers for its lifetime.
    virtual void attach() {}
    virtual void detach() {}

    qint64 nowMsecs() const { return nowNsecs() / 1000000; }
};

class TSystemSteadyClock : public TSteadyClock
{
public:
    qint64 nowNsecs() const override;
    void sleepUntil(qint64 deadlineNsecs) override;
    void wake(bool pending) override;

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    int mSleepers = 0;
    qint64 mWakeGeneration = 0;
    bool mPendingWake = false;
};

// Time moves only when the test says so. advanceMsecs() lets the attached threads finish
// what they were woken for, moves the time, and returns once they have done what fell due
// and sleep again towards a later deadline: a test sees the effects of each step without
// waiting on the wall clock.
class TManualSteadyClock : public TSteadyClock
{
public:
    qint64 nowNsecs() const override;
    void sleepUntil(qint64 deadlineNsecs) override;
    void wake(bool pending) override;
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
        qint64 generation;
    };

    mutable std::mutex mMutex;
    std::condition_variable mCondition;
    qint64 mNow = 1000000000; // a start that is not 0, like a real clock's
    int mAttached = 0;
    QList<Sleeper *> mSleepers;
    qint64 mWakeGeneration = 0;
    bool mPendingWake = false;
};
