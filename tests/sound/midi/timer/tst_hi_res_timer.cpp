#include "sound/midi/timer/hi_res_timer.h"
#include "sound/midi/timer/steady_clock.h"
#include "sound/midi/timer/timer_callback.h"

#include <QtTest/QtTest>

#include <functional>
#include <mutex>
#include <utility>

namespace {

// Answers the scripted delays in turn (the last one repeats) and notes the clock at
// each call.
class TScriptedCallback : public TTimerCallback
{
public:
    TScriptedCallback(TSteadyClock &clock, QList<int> delays)
        : mClock(clock)
        , mDelays(std::move(delays))
    {
    }

    int waitComplete() override
    {
        std::lock_guard lock(mMutex);
        mCalls.append(mClock.nowMsecs());
        return mDelays.size() > 1 ? mDelays.takeFirst() : mDelays.constFirst();
    }

    QList<qint64> calls() const
    {
        std::lock_guard lock(mMutex);
        return mCalls;
    }

private:
    TSteadyClock &mClock;
    mutable std::mutex mMutex;
    QList<int> mDelays;
    QList<qint64> mCalls;
};

// A stepped clock on which something happens once, just before the next sleep begins: as
// when another thread acts between the timer thread's look at its state and its nap.
class TClockWithAStepBeforeSleep : public TManualSteadyClock
{
public:
    std::function<void()> beforeSleep;

    void sleepUntil(qint64 deadlineNsecs, const Woken &woken = {}) override
    {
        if (const std::function<void()> step = std::exchange(beforeSleep, {}))
            step();
        TManualSteadyClock::sleepUntil(deadlineNsecs, woken);
    }
};

QList<qint64> relative(const QList<qint64> &times, qint64 origin)
{
    QList<qint64> result;
    for (qint64 time : times)
        result.append(time - origin);
    return result;
}

} // namespace

class tst_HiResTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stopwatch();
    void callsFollowTheDelays_data();
    void callsFollowTheDelays();
    void idleTimerNeverCalls();
    void switchJustBeforeTheNapIsHeard();
    void stopWakesAndJoins_data();
    void stopWakesAndJoins();
};

void tst_HiResTimer::stopwatch()
{
    TManualSteadyClock clock;
    TMillisecondStopwatch watch(nullptr, &clock);
    QVERIFY(watch.isStopped());
    clock.advanceMsecs(30);
    QCOMPARE(watch.elapsedMsecs(), 0);
    watch.restart();
    clock.advanceMsecs(250);
    QCOMPARE(watch.elapsedMsecs(), 250);
    watch.stop();
    QVERIFY(watch.isStopped());
    QCOMPARE(watch.elapsedMsecs(), 0);
}

void tst_HiResTimer::callsFollowTheDelays_data()
{
    QTest::addColumn<QList<int>>("delays");
    QTest::addColumn<QList<qint64>>("expected");

    QTest::newRow("250 ms apart") << QList<int>{ 250 } << QList<qint64>{ 0, 250, 500, 750 };
    // Below 1: called again at once.
    QTest::newRow("0 and -5 call again at once") << QList<int>{ 0, -5, 400 } << QList<qint64>{ 0, 0, 0, 400 };
    QTest::newRow("changing delays") << QList<int>{ 10, 30, 700 } << QList<qint64>{ 0, 10, 40, 740 };
}

void tst_HiResTimer::callsFollowTheDelays()
{
    QFETCH(QList<int>, delays);
    QFETCH(QList<qint64>, expected);
    TManualSteadyClock clock;
    TScriptedCallback callback(clock, delays);
    THiResTimer timer(nullptr, &clock);
    timer.setObjectName(QStringLiteral("Test"));
    timer.startThread(&callback);
    const qint64 origin = clock.nowMsecs();
    clock.settle(); // napping
    timer.setRunning(true);
    clock.settle();
    // Step a millisecond at a time up to the last expected call.
    while (clock.nowMsecs() - origin < expected.constLast())
        clock.advanceMsecs(1);
    QCOMPARE(relative(callback.calls(), origin), expected);
    timer.stopThread();
    QVERIFY(!timer.hasThread());
}

void tst_HiResTimer::idleTimerNeverCalls()
{
    TManualSteadyClock clock;
    TScriptedCallback callback(clock, { 10 });
    THiResTimer timer(nullptr, &clock);
    timer.startThread(&callback);
    clock.settle();
    for (int step = 0; step < 10; ++step)
        clock.advanceMsecs(THiResTimer::IdleMsecs);
    QVERIFY(callback.calls().isEmpty());

    // Switched on, it is called at once, not after the rest of its nap.
    timer.setRunning(true);
    clock.settle();
    QCOMPARE(callback.calls().size(), 1);
    timer.setRunning(false);
    clock.advanceMsecs(500);
    QVERIFY(callback.calls().size() <= 2); // a call already under way may finish
}

// Switched on after the thread found it off and before its nap began, the timer is called
// at once, not after the nap.
void tst_HiResTimer::switchJustBeforeTheNapIsHeard()
{
    TClockWithAStepBeforeSleep clock;
    TScriptedCallback callback(clock, { 10 });
    THiResTimer timer(nullptr, &clock);
    timer.startThread(&callback);
    clock.settle(); // napping
    // At the end of this nap the thread finds the timer off, and is switched on just then.
    clock.beforeSleep = [&timer] { timer.setRunning(true); };
    clock.advanceMsecs(THiResTimer::IdleMsecs);
    QCOMPARE(relative(callback.calls(), clock.nowMsecs()), QList<qint64>{ 0 });
    timer.stopThread();
}

void tst_HiResTimer::stopWakesAndJoins_data()
{
    QTest::addColumn<bool>("systemClock");
    QTest::newRow("manual clock") << false;
    QTest::newRow("system clock") << true;
}

void tst_HiResTimer::stopWakesAndJoins()
{
    // The client asks for an hour's sleep: only a wake can end the thread now.
    QFETCH(bool, systemClock);
    TManualSteadyClock manual;
    TSteadyClock &clock = systemClock ? TSteadyClock::system() : manual;
    TScriptedCallback callback(clock, { 3600 * 1000 });
    {
        THiResTimer timer(nullptr, &clock);
        timer.startThread(&callback);
        if (!systemClock)
            manual.settle();
        timer.setRunning(true);
        if (!systemClock)
            manual.settle();
        timer.stopThread();
        QVERIFY(!timer.hasThread());
        const qsizetype calls = callback.calls().size();
        QVERIFY(calls <= 1);
        // A second stop and the destructor have nothing left to do.
        timer.stopThread();
        if (!systemClock) {
            manual.advanceMsecs(3600 * 1000);
            QCOMPARE(callback.calls().size(), calls);
        }
    }
}

QTEST_GUILESS_MAIN(tst_HiResTimer)
#include "tst_hi_res_timer.moc"
