#pragma once

#include "sound/media/pcm_source.h"

#include <QtCore/QByteArray>

// RIFF/WAVE files: integer PCM of one to four bytes per sample and 32-bit float, including
// floats that some editors keep in 32-bit integer containers.
class TWaveSource : public TPcmSource
{
    Q_OBJECT

public:
    explicit TWaveSource(QIODevice *device, QObject *parent = nullptr);

    bool open(TTaskResult *result) override;
    bool read(TTaskResult *result) override;
    bool seek(TTaskResult *result) override;

    bool checkIfPCMWaveDataIsFloat16Pt8();
    qint32 formatTag() const { return mFormatTag; }
    float floatScale() const { return mFloatScale; }

private:
    bool readFormatChunk(qint32 chunkLength, TTaskResult *result);
    // Moves a random-access device by seeking and a sequential one by skipping forward.
    bool moveTo(qint64 offset);
    QByteArray readCounted(qint64 count);
    // Reads the next frames of the data chunk into the block; false when no whole frame came.
    bool fillBlock();
    void dropBlock();

    qint32 mDataStart = 0;
    float mFloatScale = 1.0f;
    // Frames read ahead from the data chunk, and where the next frame starts in them.
    QByteArray mBlock;
    qsizetype mBlockAt = 0;
    quint32 mBytesPerFrame = 2;
    quint32 mBytesPerSample = 2;
    qint32 mBitsPerSample = 0;
    qint32 mFormatTag = 0;
    // Where the device stands, counted here because a sequential device does not tell.
    qint64 mOffset = 0;
};

// Writes the samples as a 16-bit mono WAV file; samples beyond +-1.0 are clamped.
bool writeWaveFile(const QList<float> &samples, QIODevice *device, quint32 rate);
