/*
 * Declares a source that hands out one frame per read from a decoded block kept between calls.
 */
#pragma once

#include "sound/media/pcm_source.h"

#include <memory>

struct OggVorbis_File;
struct vorbis_info;

// Ogg Vorbis through libvorbisfile, read over the device.
class TOggVorbisSource : public TPcmSource
{
    Q_OBJECT

public:
    explicit TOggVorbisSource(QIODevice *device, QObject *parent = nullptr);
    ~TOggVorbisSource() override;

    bool open(TTaskResult *result) override;
    bool read(TTaskResult *result) override;
    bool seek(TTaskResult *result) override;

private:
    void release();

    std::unique_ptr<OggVorbis_File> mFile;
    int mCurrentSection = 0;
    vorbis_info *mInfo = nullptr;
    // One array per channel, owned by libvorbisfile; valid until the next decode, seek or
    // ov_clear.
    float **mBlock = nullptr;
    int mBlockFrames = 0;
    int mBlockIndex = 0;
    bool mOpened = false;
};
