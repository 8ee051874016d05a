#pragma once

#include <QtCore/QtGlobal>

#include <algorithm>

// A float sample as 16-bit PCM: clamped to full scale, scaled by 32767 and rounded half away
// from zero.
inline qint16 toPcm16(float sample)
{
    const float scaled = std::clamp(sample, -1.0f, 1.0f) * 32767.0f;
    return qint16(scaled >= 0.0f ? scaled + 0.5f : scaled - 0.5f);
}
