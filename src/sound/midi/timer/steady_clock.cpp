#include "sound/midi/timer/steady_clock.h"

#include <chrono>

TSteadyClock &TSteadyClock::system()
{
    // Never destroyed: a timer thread may still sleep on it while the process ends.
    static auto *clock = new TSystemSteadyClock;
    return *clock;
}

qint64 TSystemSteadyClock::nowNsecs() const
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void TSystemSteadyClock::sleepUntil(qint64 deadlineNsecs, const Woken &woken)
{
    const std::chrono::steady_clock::time_point deadline{ std::chrono::nanoseconds(deadlineNsecs) };
    std::unique_lock lock(mMutex);
    mCondition.wait_until(lock, deadline, [&] { return woken && woken(); });
}

void TSystemSteadyClock::wake()
{
    // Taken and let go: a sleeper is either before its check (and sees the change) or
    // waiting (and is notified).
    { std::lock_guard lock(mMutex); }
    mCondition.notify_all();
}

qint64 TManualSteadyClock::nowNsecs() const
{
    std::lock_guard lock(mMutex);
    return mNow;
}

void TManualSteadyClock::sleepUntil(qint64 deadlineNsecs, const Woken &woken)
{
    std::unique_lock lock(mMutex);
    Sleeper sleeper{ deadlineNsecs, &woken };
    if (sleeper.isDue(mNow))
        return;
    mSleepers.append(&sleeper);
    mCondition.notify_all();
    mCondition.wait(lock, [&] { return sleeper.isDue(mNow); });
    mSleepers.removeOne(&sleeper);
    mCondition.notify_all();
}

void TManualSteadyClock::wake()
{
    { std::lock_guard lock(mMutex); }
    mCondition.notify_all();
}

void TManualSteadyClock::attach()
{
    std::lock_guard lock(mMutex);
    ++mAttached;
}

void TManualSteadyClock::detach()
{
    {
        std::lock_guard lock(mMutex);
        --mAttached;
    }
    mCondition.notify_all();
}

bool TManualSteadyClock::allAsleep() const
{
    int asleep = 0;
    for (const Sleeper *sleeper : mSleepers)
        asleep += !sleeper->isDue(mNow);
    return asleep >= mAttached;
}

void TManualSteadyClock::advanceMsecs(qint64 msecs)
{
    settle(); // what was woken before runs at the old time
    {
        std::lock_guard lock(mMutex);
        mNow += msecs * 1000000;
    }
    mCondition.notify_all();
    settle();
}

void TManualSteadyClock::settle()
{
    std::unique_lock lock(mMutex);
    mCondition.wait(lock, [this] { return allAsleep(); });
}
