/*
 * Serves float samples held in memory as a PCM source: open checks the format and derives the
 * frame count, then read and readFrames copy frames from mPosition on. The two can be mixed, since
 * they share that position.
 */
#include "sound/media/raw_source.h"

#include "core/task_result.h"

#include <algorithm>

TRawSource::TRawSource(const QList<float> &samples, quint32 sampleRate, quint32 channels, QObject *parent)
    : TPcmSource(nullptr, skRaw, parent)
    , mSamples(samples)
{
    mSampleRate = sampleRate;
    mChannels = channels;
}

bool TRawSource::open(TTaskResult *result)
{
    if (mChannels == 0) {
        result->setError(tr("Unable to open raw source, channels = 0."), TErrorTypeNS::etGeneralError);
        return false;
    }
    if (mSampleRate == 0) {
        result->setError(tr("Unable to open raw source, rate = 0."), TErrorTypeNS::etGeneralError);
        return false;
    }
    resizeFrame(mChannels);
    // An incomplete last frame is dropped: 7 samples in 2 channels make 3 frames.
    mFrameCount = quint32(mSamples.size() / qsizetype(mChannels));
    mPosition = 0;
    return applyPlayRange(result);
}

bool TRawSource::read(TTaskResult *result)
{
    // An mEndFrame of 0 means that no end is set. The sample list is checked as well, because
    // setFrameCount can raise the count beyond what it holds.
    if (mPosition < mFrameCount && (mEndFrame == 0 || mPosition < mEndFrame)
        && qsizetype(mPosition + 1) * qsizetype(mChannels) <= mSamples.size()) {
        const float *from = mSamples.constData() + qsizetype(mPosition) * qsizetype(mChannels);
        std::copy(from, from + mChannels, mFrame.begin());
        advanceFrame();
        return true;
    }
    return failEndOfData(result);
}

int TRawSource::readFrames(float *out, int maxFrames, TTaskResult *result)
{
    if (mChannels == 0) {
        failEndOfData(result);
        return 0;
    }
    qsizetype last = std::min(qsizetype(mFrameCount), mSamples.size() / qsizetype(mChannels));
    if (mEndFrame != 0)
        last = std::min(last, qsizetype(mEndFrame));
    // With 10 frames, an end at 8, position 6 and maxFrames 4 this gives 2. A position beyond the
    // end gives 0, not a negative count.
    const qsizetype frames = std::clamp(last - qsizetype(mPosition), qsizetype(0), qsizetype(std::max(maxFrames, 0)));
    if (frames > 0) {
        const float *from = mSamples.constData() + qsizetype(mPosition) * qsizetype(mChannels);
        std::copy_n(from, frames * qsizetype(mChannels), out);
        // Leaves the last frame delivered in frame(), as the same number of read calls would.
        std::copy_n(from + (frames - 1) * qsizetype(mChannels), mChannels, mFrame.begin());
        advanceFrames(quint32(frames));
    }
    if (frames < maxFrames)
        failEndOfData(result);
    return int(frames);
}

bool TRawSource::seek(TTaskResult *)
{
    mPosition = mStartFrame;
    return true;
}
