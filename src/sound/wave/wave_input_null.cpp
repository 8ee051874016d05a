/*
 * Feeds a recording run from the program instead of from hardware. Three setters each install one
 * kind of feed and clear the other two, and deviceRead turns the feed in place into 16-bit mono.
 * The setters share mMutex with the start and read steps, because those run in the capture thread.
 * mDelivered is both the count of frames handed out since the start and the index of the next one.
 */
#include "sound/wave/wave_input_null.h"

#include "core/task_result.h"
#include "sound/media/pcm_source.h"
#include "sound/wave/pcm16_p.h"
#include "sound/wave/volume_control.h"
#include "sound/wave/wave_clock.h"

#include <QtCore/QMutexLocker>

TWaveInputNull::TWaveInputNull(const QString &name, TWaveClock *clock)
    : TWaveInputStreamed(name)
    , mClock(clock)
{
    mVolumeControl = new TVolumeControlGain;
}

float TWaveInputNull::captureGain()
{
    return mVolumeControl->volume();
}

TWaveInputNull::~TWaveInputNull()
{
    shutDown();
}

void TWaveInputNull::setSamples(const QList<float> &samples)
{
    QMutexLocker lock(&mMutex);
    mSamples = samples;
    mSource = nullptr;
    mGenerator = nullptr;
}

void TWaveInputNull::setSource(TPcmSource *source)
{
    QMutexLocker lock(&mMutex);
    mSamples.clear();
    mSource = source;
    mGenerator = nullptr;
}

void TWaveInputNull::setGenerator(std::function<float(qint64)> generator)
{
    QMutexLocker lock(&mMutex);
    mSamples.clear();
    mSource = nullptr;
    mGenerator = std::move(generator);
}

QString TWaveInputNull::deviceOpen(int, int *channels)
{
    if (!mOpenError.isEmpty())
        return mOpenError;
    *channels = 1;
    return {};
}

QString TWaveInputNull::deviceStart()
{
    QMutexLocker lock(&mMutex);
    mDelivered = 0;
    mSourceEnded = false;
    mStartNanoseconds = mClock ? mClock->nanoseconds() : 0;
    if (mSource) {
        TTaskResult result;
        if (!mSource->open(&result) || !mSource->seek(&result))
            return result.message();
    }
    return {};
}

qint64 TWaveInputNull::deviceRead(qint16 *samples, qint64 maxFrames)
{
    QMutexLocker lock(&mMutex);
    qint64 frames = maxFrames;
    if (mClock) {
        // Counts from the start, not from the last read, so rounding down loses nothing: 10 ms at
        // 44,100 Hz make 441 frames, and with 400 delivered, 41 are due.
        const qint64 arrived = (mClock->nanoseconds() - mStartNanoseconds) * mSampleRate / 1000000000;
        frames = std::min(frames, arrived - mDelivered);
    }
    qint64 count = 0;
    TTaskResult result;
    for (; count < frames; ++count) {
        float value = 0.0f;
        if (mGenerator) {
            value = mGenerator(mDelivered);
        } else if (mSource) {
            if (mSourceEnded || !mSource->read(&result)) {
                // The end is remembered, so a source that has run out or failed is not read again
                // before the next start.
                mSourceEnded = true;
                break;
            }
            value = mSource->frame().value(0);
        } else if (mDelivered < mSamples.size()) {
            value = mSamples[mDelivered];
        } else {
            // Past the last sample the read returns 0, which the pump takes for nothing ready yet,
            // so the recording stays running.
            break;
        }
        samples[count] = toPcm16(value);
        ++mDelivered;
    }
    return count;
}
