#include "sound/midi/devices/render_pacer.h"

#include <algorithm>
#include <cmath>

TRenderPacer::TRenderPacer(int sampleRate, qint64 burstFrames)
    : mFramesPerNsec(Headroom * std::max(1, sampleRate) / 1e9)
    , mBurstFrames(double(std::max<qint64>(1, burstFrames)))
{
}

qint64 TRenderPacer::waitNsecs(qint64 nowNsecs, int frames)
{
    if (mLastNsecs < 0 || nowNsecs < mLastNsecs) {
        mAllowed = mBurstFrames;
    } else {
        mAllowed = std::min(mBurstFrames, mAllowed + double(nowNsecs - mLastNsecs) * mFramesPerNsec);
    }
    mLastNsecs = nowNsecs;
    // Taken now, paid for by the wait: the next call finds the time it waited credited.
    mAllowed -= frames;
    if (mAllowed >= 0)
        return 0;
    return qint64(std::ceil(-mAllowed / mFramesPerNsec));
}

void TRenderPacer::reset()
{
    mLastNsecs = -1;
    mAllowed = 0;
}
