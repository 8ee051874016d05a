/*
 * Simulates a playback device whose hearing position follows from a clock instead of being stored.
 * The position is mBaseFrames plus the frames elapsed since mBaseNanoseconds, and is at most
 * mWritten. Whatever breaks the steady run, such as a pause, a drop or a dry buffer, must set a
 * new base. The methods with Locked in their name expect mMutex to be held.
 */
#include "sound/wave/wave_output_null.h"

#include "sound/wave/wave_clock.h"

#include <QtCore/QMutexLocker>

TWaveOutputNull::TWaveOutputNull(const QString &name, TWaveClock *clock)
    : TWaveOutputStreamed(name)
    , mClock(clock)
{
}

TWaveOutputNull::~TWaveOutputNull()
{
    shutDown();
}

QByteArray TWaveOutputNull::playedBytes() const
{
    QMutexLocker lock(&mMutex);
    // Frames that are written but not yet heard are left out.
    return mPlayed.left(heardLocked() * mFrameBytes);
}

void TWaveOutputNull::clearPlayed()
{
    QMutexLocker lock(&mMutex);
    mPlayed.clear();
    mWritten = mBaseFrames = 0;
    mBaseNanoseconds = mClock ? mClock->nanoseconds() : 0;
}

qint64 TWaveOutputNull::heardLocked() const
{
    // Without a clock, a frame counts as heard once it is written, so the delay is 0 and the whole
    // buffer stays writable.
    if (!mClock)
        return mWritten;
    if (mPaused)
        return mBaseFrames;
    // Half a second at 44,100 Hz adds 22,050 frames to the base.
    const qint64 elapsed = (mClock->nanoseconds() - mBaseNanoseconds) * qint64(mRate) / 1000000000;
    return std::min(mWritten, mBaseFrames + elapsed);
}

void TWaveOutputNull::rebaseLocked(qint64 frames)
{
    mBaseFrames = frames;
    mBaseNanoseconds = mClock ? mClock->nanoseconds() : 0;
}

QString TWaveOutputNull::deviceOpen(quint32 rate, int channels)
{
    if (!mOpenError.isEmpty())
        return mOpenError;
    QMutexLocker lock(&mMutex);
    mRate = rate;
    mFrameBytes = channels * 2;
    mPlayed.clear();
    mWritten = 0;
    mPaused = false;
    rebaseLocked(0);
    return {};
}

void TWaveOutputNull::deviceClose()
{
}

qint64 TWaveOutputNull::deviceWritable()
{
    QMutexLocker lock(&mMutex);
    return qint64(BlockFrames) * BlocksAhead - (mWritten - heardLocked());
}

QString TWaveOutputNull::deviceWrite(const qint16 *samples, qint64 frames)
{
    QMutexLocker lock(&mMutex);
    // A device that ran dry starts hearing the new frames from now.
    if (heardLocked() >= mWritten)
        rebaseLocked(mWritten);
    mPlayed.append(reinterpret_cast<const char *>(samples), frames * mFrameBytes);
    mWritten += frames;
    return {};
}

qint64 TWaveOutputNull::deviceDelay()
{
    QMutexLocker lock(&mMutex);
    return mWritten - heardLocked();
}

bool TWaveOutputNull::devicePause(bool paused)
{
    if (!mCanPause)
        return false;
    QMutexLocker lock(&mMutex);
    if (paused == mPaused)
        return true;
    if (paused) {
        // The position is fixed before mPaused is set, because from then on heardLocked returns
        // the base as it stands.
        rebaseLocked(heardLocked());
        mPaused = true;
    } else {
        mPaused = false;
        // Keeps the position but restarts the time, so that the length of the pause is not counted
        // as heard.
        rebaseLocked(mBaseFrames);
    }
    return true;
}

void TWaveOutputNull::deviceDrop()
{
    QMutexLocker lock(&mMutex);
    // Taken first, since it depends on mWritten and mPaused, which change below.
    const qint64 heard = heardLocked();
    // Cuts the unheard frames from the copy too; when a pause by dropping writes them again, they
    // appear in it once.
    mPlayed.truncate(heard * mFrameBytes);
    mWritten = heard;
    mPaused = false;
    rebaseLocked(heard);
}

TWaveOutputStreamed *TWaveOutputNull::createSecondary()
{
    return new TWaveOutputNull(mName, mClock);
}
