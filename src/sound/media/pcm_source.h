#pragma once

#include "sound/media/media_source.h"

#include <QtCore/QList>

// Decoded audio delivered one frame at a time: one float per channel, nominally within
// -1.0 to 1.0. The base counts frames, applies the play range, finds a zero-crossing start,
// signals progress and converts the sound to Opus or MP3; decoders give open, read and seek.
class TPcmSource : public TMediaSource
{
    Q_OBJECT

public:
    enum SourceKind : qint32 {
        skWave = 0,
        skOggVorbis = 1,
        skOpus = 2,
        skMp3 = 3,
        skMp4 = 4,
        skRaw = 7,
        skOther = 8,
    };

    TPcmSource(QIODevice *device, SourceKind kind, QObject *parent = nullptr);

    // Builds the source that decodes the device's content, recognised by its first bytes;
    // null when the content is not known. With useCompressedDecoder the catch-all decoder
    // is opened at once (null when it cannot read the content).
    static TPcmSource *create(QIODevice *device, QObject *parent, bool useCompressedDecoder = false);
    // The kind of the device's content, skOther when unknown. Never consumes input.
    static SourceKind sniffType(QIODevice *device);

    int durationMsecs() override;
    bool encode(QIODevice *output, TTaskResult *result) override;
    bool encodeMp3(QIODevice *output, TTaskResult *result, bool force = false);

    bool applyPlayRange(TTaskResult *result);
    bool adjustStartFrameToZero(TTaskResult *result);
    // The seek of a sequential device: discards frames until the next read delivers startFrame.
    bool skipToStart(TTaskResult *result);
    // Reads up to maxFrames interleaved frames into out (room for maxFrames x channels() floats)
    // as that many calls of read would, and returns the frames read. Fewer than maxFrames means
    // the read that ended the data, or failed, has set result.
    virtual int readFrames(float *out, int maxFrames, TTaskResult *result);

    SourceKind kind() const { return mKind; }
    quint32 channels() const { return mChannels; }
    const QList<float> &frame() const { return mFrame; }
    quint32 frameCount() const { return mFrameCount; }
    void setFrameCount(quint32 frames) { mFrameCount = frames; }
    quint32 position() const { return mPosition; }
    quint32 sampleRate() const { return mSampleRate; }
    quint32 startFrame() const { return mStartFrame; }
    quint32 endFrame() const { return mEndFrame; }
    bool adjustStartToZero() const { return mAdjustStartToZero; }
    void setAdjustStartToZero(bool adjust) { mAdjustStartToZero = adjust; }
    void setProgressMask(quint32 mask) { mProgressMask = mask; }

Q_SIGNALS:
    void readProgress(int percentComplete);

protected:
    void advanceFrame();
    // advanceFrame for frames read at once: the same progress reports.
    void advanceFrames(quint32 frames);
    // The end of the data: progress 100, a zeroed frame and etEndOfData with the detail.
    bool failEndOfData(TTaskResult *result, const QString &detail = QString());
    void resizeFrame(quint32 channels);

    quint32 mProgressMask = 0x3FFF;
    SourceKind mKind;
    quint32 mChannels = 1;
    QList<float> mFrame;
    quint32 mFrameCount = 0;
    quint32 mPosition = 0;
    quint32 mSampleRate = 44100;
    quint32 mStartFrame = 0;
    quint32 mEndFrame = 0;
    bool mAdjustStartToZero = false;
};
