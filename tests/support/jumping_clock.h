#pragma once

#include "sound/midi/timer/steady_clock.h"

#include <atomic>

// A steady clock whose waits end at once: a sleep moves the time to its deadline.
class TJumpingClock : public TSteadyClock
{
public:
    qint64 nowNsecs() const override { return mNow; }
    void sleepUntil(qint64 deadlineNsecs, const Woken & = {}) override
    {
        if (deadlineNsecs > mNow)
            mNow = deadlineNsecs;
    }
    void wake() override {}

private:
    std::atomic<qint64> mNow{1000000000};
};
