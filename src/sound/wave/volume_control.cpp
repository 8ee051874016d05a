/*
 * Keeps a gain between 0.0 and 1.0 and signals only when the stored value really changes.
 */
#include "sound/wave/volume_control.h"

#include <algorithm>

TVolumeControlGain::TVolumeControlGain(float level)
    : mLevel(std::clamp(level, 0.0f, 1.0f))
{
}

void TVolumeControlGain::setVolume(float level)
{
    const float clamped = std::clamp(level, 0.0f, 1.0f);
    if (mLevel.exchange(clamped) != clamped)
        Q_EMIT volumeLevelChanged(clamped);
}
