#pragma once

#include "sound/media/audio_encoder.h"

// MP3 through LAME, of sources of one or two channels.
class TMP3Encoder : public TAudioEncoder
{
    Q_OBJECT

public:
    using TAudioEncoder::TAudioEncoder;

    void encodeStream() override;
};
