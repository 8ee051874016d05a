#pragma once

#include "sound/analysis/pitch_event_handler.h"

// Decides when a note begins and ends from the smoothed per-block pitch values, and with
// an expected length splits a held note into repeated notes. Note events go to its sink,
// back-dated to the first block of the values that made the decision.
class CNoteSegmenter
{
public:
    explicit CNoteSegmenter(CPitchEventHandler *sink)
        : mSink(sink)
    {
    }

    void setSink(CPitchEventHandler *sink) { mSink = sink; }

    // lengthBlocks 0: no splitting.
    void segment(int time, float x, int lengthBlocks);
    void reset();

    int noteNumber() const { return mNoteNumber; }
    const TFloat32Vect &candidates() const { return mCandidates; }

    float mChangeThreshold = 0.5f;
    int mMinNoteBlocks = 5;
    float mTolerance = 0.5f;
    int mMinSilenceBlocks = 3;
    int mMaxNoPitchBlocks = 3;

private:
    void noteUpdate(int firstTime);

    CPitchEventHandler *mSink;
    int mLastTime = 0;
    int mStep = 0;
    TFloat32Vect mNotePitches;
    float mNotePitch = 0;
    int mNoteNumber = 0;
    TFloat32Vect mCandidates;
    int mNoPitchRun = 0;
};
