#pragma once

#include "sound/media/audio_encoder.h"

// Ogg Opus through libopusenc, at the source's rate and channel count.
class TOpusEncoder : public TAudioEncoder
{
    Q_OBJECT

public:
    using TAudioEncoder::TAudioEncoder;

    void encodeStream() override;
};
