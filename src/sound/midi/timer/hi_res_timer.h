#pragma once

#include <QtCore/QObject>

#include <atomic>
#include <memory>
#include <thread>

class TSteadyClock;
class TTimerCallback;

// A millisecond stopwatch on a monotonic clock; a stopped one reads 0.
class TMillisecondStopwatch : public QObject
{
    Q_OBJECT

public:
    explicit TMillisecondStopwatch(QObject *parent = nullptr, TSteadyClock *clock = nullptr);

    TSteadyClock &clock() const { return *mClock; }
    qint64 elapsedMsecs() const;
    bool isStopped() const { return mStart.load() == 0; }
    void restart();
    void stop() { mStart = 0; }

private:
    TSteadyClock *mClock;
    std::atomic<qint64> mStart{ 0 };
};

// A stopwatch that owns one thread which calls its client, sleeping as long as the client
// asks between calls (towards absolute deadlines of the clock). The thread runs from
// startThread() to stopThread() or the timer's end; setRunning() switches the calls on and off.
class THiResTimer : public TMillisecondStopwatch
{
    Q_OBJECT

public:
    // Without calls the thread naps this long, so a timer switched on acts soon.
    static constexpr int IdleMsecs = 100;

    explicit THiResTimer(QObject *parent = nullptr, TSteadyClock *clock = nullptr);
    ~THiResTimer() override;

    bool hasThread() const { return mThread.joinable(); }
    void setRunning(bool running);
    void startThread(TTimerCallback *callback);
    // Wakes the thread and joins it; a call in progress finishes first.
    void stopThread();

private:
    // The state the thread acts on, in one word so that the thread reads it whole: whether
    // calls are on, whether the thread is to end, and a count of the changes above them.
    // The thread sleeps until the word is no longer the one it acted on, so a switch that
    // comes between its look and its sleep ends that sleep at once.
    static constexpr quint64 RunningBit = 1;
    static constexpr quint64 StopBit = 2;
    static constexpr quint64 ChangeStep = 4;

    // Sets the state's bits to those given, counts the change and wakes the thread.
    void changeState(quint64 bits);
    void run();

    TTimerCallback *mCallback = nullptr;
    std::atomic<quint64> mState{ 0 };
    std::thread mThread;
};
