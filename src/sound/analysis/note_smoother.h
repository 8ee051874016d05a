#pragma once

#include "sound/wave/wave_mono.h"

// Median smoothing of per-block pitch values: bridges short gaps and rejects stray values.
// Values: a pitch as a fractional MIDI note (> 0), 0 for silence, -1 for sound without an
// acceptable pitch.
class CNoteSmoother
{
public:
    CNoteSmoother();

    float smooth(float x);
    void reset();
    const TFloat32Vect &window() const { return mMedianWindow; }
    const TFloat32Vect &pending() const { return mPending; }

    int mSilenceLimit = 3;
    int mPendingMinimum = 3;
    int mNoPitchLimit = 3;
    float mMaxDeviation = 1.5f;

private:
    float median() const;
    void push(float x);

    TFloat32Vect mMedianWindow;
    int mWindowLength = 5;
    int mSilenceCount = 0;
    int mNoPitchCount = 0;
    TFloat32Vect mPending;
};

// The element at index length/2 of a sorted copy; 0 for an empty list.
float medianOf(TFloat32Vect values);
