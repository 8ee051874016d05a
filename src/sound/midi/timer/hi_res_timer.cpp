/*
 * Measures milliseconds on a monotonic clock and runs one thread that calls a client, then sleeps
 * for as long as the client asked. Callers steer the thread through one state word: changeState()
 * alters it and wakes the clock, and run() reads it afresh on each pass. The thread must have been
 * started before calls can be switched on.
 */
#include "sound/midi/timer/hi_res_timer.h"

#include "sound/midi/timer/steady_clock.h"
#include "sound/midi/timer/timer_callback.h"

#include "sound/midi/midi_logging_p.h"

#include <pthread.h>
#include <sched.h>

#include <cstring>


namespace {

constexpr qint64 NsecsPerMsec = 1000000;

// Real-time scheduling keeps the sleeps short under load. Most desktops refuse it to an
// ordinary user: that is said once, and the thread runs at normal priority.
void raisePriority(const QString &name)
{
    static std::atomic<bool> refusalLogged{ false };
    sched_param parameters{};
    parameters.sched_priority = sched_get_priority_min(SCHED_FIFO) + 10;
    const int error = pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters);
    if (error != 0 && !refusalLogged.exchange(true))
        qCWarning(lcMidiPlay) << name << "runs at normal priority; real-time scheduling was refused:" << strerror(error);
}

} // namespace

TMillisecondStopwatch::TMillisecondStopwatch(QObject *parent, TSteadyClock *clock)
    : QObject(parent)
    , mClock(clock ? clock : &TSteadyClock::system())
{
}

qint64 TMillisecondStopwatch::elapsedMsecs() const
{
    // Read once, so a stop() in between cannot turn the start into 0 halfway. 2,500,000 ns elapsed
    // give 2 ms.
    const qint64 start = mStart.load();
    return start == 0 ? 0 : (mClock->nowNsecs() - start) / NsecsPerMsec;
}

void TMillisecondStopwatch::restart()
{
    // 0 marks a stopped watch, so a clock that reads 0 starts at 1.
    mStart = std::max<qint64>(mClock->nowNsecs(), 1);
}

THiResTimer::THiResTimer(QObject *parent, TSteadyClock *clock)
    : TMillisecondStopwatch(parent, clock)
{
}

THiResTimer::~THiResTimer()
{
    stopThread();
}

void THiResTimer::changeState(quint64 bits)
{
    quint64 state = mState.load();
    // A failed exchange reloads state, so no concurrent change is lost. Switching on while on
    // turns 5 into 9: the count alone ends the sleep.
    while (!mState.compare_exchange_weak(state, ((state & ~(RunningBit | StopBit)) + ChangeStep) | bits)) {
    }
    clock().wake();
}

void THiResTimer::setRunning(bool running)
{
    if (!hasThread())
        return;
    // Switched on again while on, it is called again at once: the client's timing may have
    // changed (a new tempo, say).
    if (!running && (mState.load() & RunningBit) == 0)
        return;
    changeState(running ? RunningBit : 0);
}

void THiResTimer::startThread(TTimerCallback *callback)
{
    if (hasThread())
        return;
    mCallback = callback;
    mState = 0;
    // Registered before the thread starts, so a manual clock's settle() already waits for it.
    clock().attach();
    mThread = std::thread([this] { run(); });
}

void THiResTimer::stopThread()
{
    if (!hasThread())
        return;
    changeState(StopBit);
    mThread.join();
    clock().detach();
}

void THiResTimer::run()
{
    const QString name = objectName() + QStringLiteral("TimerThread");
    pthread_setname_np(pthread_self(), name.left(15).toUtf8().constData());
    raisePriority(name);
    TSteadyClock &steady = clock();
    for (;;) {
        // Taken before the client is called: a change made during the call differs from it and
        // cancels the sleep that follows.
        const quint64 seen = mState.load();
        if (seen & StopBit)
            break;
        qint64 delayMsecs = IdleMsecs;
        if ((seen & RunningBit) && mCallback) {
            delayMsecs = mCallback->waitComplete();
            if (delayMsecs < 1)
                continue;
        }
        steady.sleepUntil(steady.nowNsecs() + delayMsecs * NsecsPerMsec, [this, seen] { return mState.load() != seen; });
    }
}
