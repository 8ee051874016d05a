#pragma once

#include "sound/media/pcm_source.h"

#include <QtCore/QList>

#include <memory>

// Checks once whether the compressed-audio decoder can be used; it always can, the
// decoding libraries being linked in.
class TMediaFoundationSystem
{
public:
    static bool isAvailable() { return true; }
};

// Compressed audio the program does not decode itself (MP3, MP4/M4A/AAC, WMA), through
// FFmpeg's demuxers and decoders reading the device. The frame count is an estimate from
// the stream's duration; the stream's end decides. Seeks go by time.
class TMediaFoundationSource : public TPcmSource
{
    Q_OBJECT

public:
    TMediaFoundationSource(QIODevice *device, SourceKind kind, QObject *parent = nullptr);
    ~TMediaFoundationSource() override;

    // The source opened, or null when it cannot be opened.
    static TMediaFoundationSource *createOpened(QIODevice *device, SourceKind kind, QObject *parent);

    bool open(TTaskResult *result) override;
    bool read(TTaskResult *result) override;
    bool seek(TTaskResult *result) override;

private:
    struct Decoder;
    // Decodes the next block into mBuffer; false at the end (the result says why).
    bool decodeNext(TTaskResult *result);

    std::unique_ptr<Decoder> mDecoder;
    QList<float> mBuffer;
    quint32 mFramesInBuffer = 0;
    quint32 mBufferIndex = 0;
    // Frames still to drop after a seek, when the decoder lands before the start.
    qint64 mSkipFrames = 0;
    bool mSkipPending = false;
};
