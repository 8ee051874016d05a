#pragma once

#include "sound/media/pcm_source.h"

// Float samples already in memory (interleaved frames), as a recording leaves them.
class TRawSource : public TPcmSource
{
    Q_OBJECT

public:
    TRawSource(const QList<float> &samples, quint32 sampleRate, quint32 channels, QObject *parent = nullptr);

    bool open(TTaskResult *result) override;
    bool read(TTaskResult *result) override;
    int readFrames(float *out, int maxFrames, TTaskResult *result) override;
    bool seek(TTaskResult *result) override;

    const QList<float> &samples() const { return mSamples; }

private:
    QList<float> mSamples;
};
