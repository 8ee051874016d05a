#pragma once

#include <QtCore/QtGlobal>

// Keeps a synthesizer's audio thread from rendering much faster than the sound plays. A
// sound card takes the frames at its own rate and the thread waits in the driver; an
// output that takes everything at once (ALSA's null device) would have the thread render
// without end, on a whole core. The pacer allows a little more than real time, so that a
// card whose clock runs a little fast never waits on it, and a burst of its buffer's size.
// One thread uses it.
class TRenderPacer
{
public:
    // Real time times this much is allowed.
    static constexpr double Headroom = 1.25;

    // burstFrames: what may be rendered at once before the pacing starts (the output's
    // buffer and some).
    TRenderPacer(int sampleRate, qint64 burstFrames);

    // How long to wait, from nowNsecs, before rendering the frames; 0 at once.
    qint64 waitNsecs(qint64 nowNsecs, int frames);
    // The next rendering starts afresh with a full burst (a new driver).
    void reset();

private:
    double mFramesPerNsec;
    double mBurstFrames;
    double mAllowed = 0;
    qint64 mLastNsecs = -1;
};
