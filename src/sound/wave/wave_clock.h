#pragma once

#include <QtCore/QElapsedTimer>

#include <atomic>

// The pace of the null wave devices: nanoseconds since some start.
class TWaveClock
{
public:
    virtual ~TWaveClock() = default;
    virtual qint64 nanoseconds() const = 0;
};

// Stepped by hand (tests).
class TManualWaveClock : public TWaveClock
{
public:
    qint64 nanoseconds() const override { return mNanoseconds; }
    void advance(qint64 nanoseconds) { mNanoseconds += nanoseconds; }
    // Advances by just enough for the given frames at the rate.
    void advanceFrames(qint64 frames, qint64 rate) { advance((frames * 1000000000 + rate - 1) / rate); }

private:
    std::atomic<qint64> mNanoseconds{0};
};

// Real time.
class TSteadyWaveClock : public TWaveClock
{
public:
    TSteadyWaveClock() { mTimer.start(); }
    qint64 nanoseconds() const override { return mTimer.nsecsElapsed(); }

private:
    QElapsedTimer mTimer;
};
