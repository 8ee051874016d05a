/*
 * Steadies the pitch value of each block with a median over the last five, so that a single stray
 * value does not show in the result. smooth() expects one call per block, in order, and goes by
 * the sign of its input. Pitches enter the window directly or through a waiting list, while
 * silence and missing pitch overwrite it only after a run of them; until then the old median is
 * returned.
 */
#include "sound/analysis/note_smoother.h"

#include <algorithm>
#include <cmath>

float medianOf(TFloat32Vect values)
{
    if (values.isEmpty())
        return 0.0f;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

CNoteSmoother::CNoteSmoother()
{
    reset();
}

void CNoteSmoother::reset()
{
    mMedianWindow = TFloat32Vect(mWindowLength, 0.0f);
    mSilenceCount = 0;
    mNoPitchCount = 0;
    mPending.clear();
}

float CNoteSmoother::median() const
{
    return medianOf(mMedianWindow);
}

void CNoteSmoother::push(float x)
{
    mMedianWindow.removeFirst();
    mMedianWindow.append(x);
}

float CNoteSmoother::smooth(float x)
{
    if (x > 0) {
        float sum = 0;
        for (float value : std::as_const(mMedianWindow))
            sum += value;
        // A window filled with -1 sums to -5, so a returning pitch enters at once, though the
        // median stays -1 until the third one.
        if (sum != 0) {
            push(x);
        } else {
            // From a cleared window a note needs a few consistent values to get through.
            mPending.append(x);
            if (mPending.size() > mPendingMinimum) {
                const float middle = medianOf(mPending);
                float deviation = 0;
                for (float value : std::as_const(mPending))
                    deviation = std::max(deviation, std::abs(value - middle));
                // 60, 60.2, 60.1 and 72 have the median 60.2 and 72 is 11.8 away, so the oldest
                // goes and the next value tests again.
                if (deviation > mMaxDeviation) {
                    mMedianWindow.fill(0.0f);
                    mPending.removeFirst();
                } else {
                    for (float value : std::as_const(mPending))
                        push(value);
                    mPending.clear();
                }
            }
        }
        mSilenceCount = 0;
        mNoPitchCount = 0;
        return median();
    }
    if (x == 0) {
        if (++mSilenceCount >= mSilenceLimit)
            mMedianWindow.fill(0.0f);
        mPending.clear();
        mNoPitchCount = 0;
        return median();
    }
    if (++mNoPitchCount >= mNoPitchLimit) {
        if (*std::max_element(mMedianWindow.cbegin(), mMedianWindow.cend()) > 0) {
            mMedianWindow.fill(-1.0f);
            mSilenceCount = 0;
        } else {
            mPending.clear();
        }
    }
    return median();
}
