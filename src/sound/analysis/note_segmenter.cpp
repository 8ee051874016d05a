/*
 * Turns a pitch value per block into note on and off events. A negative value means sound without
 * pitch, 0 silence, and larger values a pitch in note numbers. Values far from the current note
 * gather in mCandidates until enough of them confirm a change; noteUpdate then averages them and
 * reports it.
 */
#include "sound/analysis/note_segmenter.h"

#include "sound/analysis/signal_math.h"

#include <cmath>

void CNoteSegmenter::reset()
{
    mCandidates.clear();
    mNotePitches.clear();
    mNotePitch = 0;
    mNoteNumber = 0;
    mNoPitchRun = 0;
    mLastTime = 0;
}

void CNoteSegmenter::segment(int time, float x, int lengthBlocks)
{
    mStep = time - mLastTime;
    mLastTime = time;
    if (x < 0) {
        // Sound without a pitch never ends a note; a long run forgets the evidence.
        if (++mNoPitchRun > mMaxNoPitchBlocks)
            mCandidates.clear();
        return;
    }
    mNoPitchRun = 0;
    // mNotePitch changes only in noteUpdate, so a slow drift is measured against the mean taken
    // then.
    if (std::abs(mNotePitch - x) > mChangeThreshold) {
        if (mCandidates.isEmpty()) {
            mCandidates = {x};
            return;
        }
        if (std::abs(x - vectorMean(mCandidates)) <= mTolerance) {
            mCandidates.append(x);
        } else if (mCandidates.size() > 2 && std::abs(x - vectorMean(mCandidates.sliced(1))) > mTolerance) {
            mCandidates.append(x);
        } else {
            mCandidates = {x};
            return;
        }
        if (mCandidates.size() > 2 && std::abs(mCandidates.constFirst() - vectorMean(mCandidates.sliced(1))) > mTolerance)
            mCandidates.removeFirst();
        // Silence and notes have separate minimum lengths; a value above 0 and up to 1 confirms
        // neither.
        const bool silence = x == 0 && mCandidates.size() > mMinSilenceBlocks;
        const bool pitched = x > 1 && mCandidates.size() > mMinNoteBlocks;
        if (!silence && !pitched)
            return;
        mNotePitches = mCandidates;
        mCandidates.clear();
        noteUpdate(mLastTime - int(mNotePitches.size()) * mStep);
        return;
    }
    mNotePitches.append(x);
    if (!mCandidates.isEmpty() && !(std::abs(x - vectorMean(mCandidates)) < mTolerance))
        mCandidates.clear();
    // Splits a long note: with a minimum of 5 and lengthBlocks 20, the 26th pitch drops the oldest
    // 20, and the note restarts 6 steps back.
    if (lengthBlocks > 0 && x > 0 && mNotePitches.size() > mMinNoteBlocks + lengthBlocks) {
        mNotePitches.remove(0, lengthBlocks);
        mCandidates.clear();
        noteUpdate(mLastTime - int(mNotePitches.size()) * mStep);
    }
}

void CNoteSegmenter::noteUpdate(int firstTime)
{
    const float mean = vectorMean(mNotePitches);
    mNotePitch = mean;
    if (mean < 1) {
        if (mNoteNumber != 0)
            mSink->handleNote(firstTime, mNoteNumber, false);
        mNoteNumber = 0;
        return;
    }
    // Rounds to the nearest note, halves upwards: 59.6 gives 60 and 60.5 gives 61. The old note's
    // off goes out before the new on, at the same time.
    const int note = int(std::floor(mean + 0.5f));
    if (mNoteNumber != 0)
        mSink->handleNote(firstTime, mNoteNumber, false);
    mNoteNumber = note;
    mSink->handleNote(firstTime, note, true);
}
