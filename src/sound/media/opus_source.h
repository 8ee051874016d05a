/*
 * Declares a source that decodes Opus into its own buffer and serves it frame by frame.
 */
#pragma once

#include "sound/media/pcm_source.h"

#include <array>

struct OggOpusFile;

// Ogg Opus through libopusfile, always delivered as stereo at 48 kHz.
class TOpusSource : public TPcmSource
{
    Q_OBJECT

public:
    explicit TOpusSource(QIODevice *device, QObject *parent = nullptr);
    ~TOpusSource() override;

    bool open(TTaskResult *result) override;
    bool read(TTaskResult *result) override;
    bool seek(TTaskResult *result) override;

private:
    OggOpusFile *mDecoder = nullptr;
    // Interleaved stereo: 5760 frames, or 120 ms at 48 kHz, the longest Opus packet.
    std::array<float, 11520> mPcmBuffer{};
    int mBufferFrames = 0;
    int mBufferIndex = 0;
};
