#include "sound/media/raw_source.h"

#include "core/task_result.h"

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
    mFrameCount = quint32(mSamples.size() / qsizetype(mChannels));
    mPosition = 0;
    return applyPlayRange(result);
}

bool TRawSource::read(TTaskResult *result)
{
    if (mPosition < mFrameCount && (mEndFrame == 0 || mPosition < mEndFrame)
        && qsizetype(mPosition + 1) * qsizetype(mChannels) <= mSamples.size()) {
        const float *from = mSamples.constData() + qsizetype(mPosition) * qsizetype(mChannels);
        std::copy(from, from + mChannels, mFrame.begin());
        advanceFrame();
        return true;
    }
    return failEndOfData(result);
}

bool TRawSource::seek(TTaskResult *)
{
    mPosition = mStartFrame;
    return true;
}
