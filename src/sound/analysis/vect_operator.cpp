/*
 * Keeps the last frames in a list ordered from oldest to newest and derives one output frame from
 * each input frame. The derived classes first call the base process, which stores the frame and
 * writes the delayed one to mOutput, and then overwrite mOutput with their own result. Single
 * values take the same path as frames of dimension 1.
 */
#include "sound/analysis/vect_operator.h"

#include <algorithm>

CVectOperator::CVectOperator(int historyLength, int dimension)
{
    CVectOperator::configure(historyLength, dimension);
}

void CVectOperator::configure(int historyLength, int dimension)
{
    mHistoryLength = qMax(1, historyLength);
    mDimension = qMax(1, dimension);
    reset();
}

void CVectOperator::reset()
{
    CAlgorithm::reset();
    mHistory = QList<TFloat32Vect>(mHistoryLength, TFloat32Vect(mDimension, 0.0f));
    mCount = 0;
    // The output must have its full size even before the history fills, because process returns it
    // and processValue reads its first element.
    mOutput = TFloat32Vect(mDimension, 0.0f);
}

const TFloat32Vect &CVectOperator::process(const TFloat32Vect &frame)
{
    // A frame of another size restarts the operator and loses the history. The call is virtual, so
    // a derived class also renews its half width or weights.
    if (frame.size() != mDimension)
        configure(mHistoryLength, int(frame.size()));
    ++mCount;
    if (mCount > mHistoryLength) {
        // The oldest frame leaves as the output; its storage moves to the newest slot and
        // takes the new frame, so nothing is allocated.
        const TFloat32Vect &oldest = mHistory.constFirst();
        mOutput.resize(mDimension);
        std::copy(oldest.constBegin(), oldest.constEnd(), mOutput.begin());
        mHistory.move(0, mHistoryLength - 1);
        mCount = mHistoryLength;
    }
    // While filling, frames go to slots 0, 1, 2 and so on; once full, the newest goes to the last
    // slot. Slot 0 is therefore the oldest in both cases.
    TFloat32Vect &slot = mHistory[mCount - 1];
    std::copy(frame.constBegin(), frame.constEnd(), slot.begin());
    return mOutput;
}

void CVectOperator::processValue(float x)
{
    mScratch.resize(1);
    mScratch[0] = x;
    mValue = process(mScratch).at(0);
}

// Makes the operator full at once, so a smoother starts from this frame instead of climbing from
// zero. The frame must have mDimension values.
void CVectOperator::fillHistory(const TFloat32Vect &frame)
{
    for (TFloat32Vect &slot : mHistory)
        slot = frame;
    mCount = mHistoryLength;
}

// Rounds the width up to an odd number so that a middle frame exists: widths 4 and 5 both give
// five frames and a half width of 2.
CVectDifferencer::CVectDifferencer(int width, int dimension)
    : CVectOperator(2 * (width / 2) + 1, dimension)
    , mHalfWidth(width / 2)
{
}

void CVectDifferencer::configure(int historyLength, int dimension)
{
    CVectOperator::configure(historyLength, dimension);
    // Uses the length the base has clamped to at least 1, not the argument.
    mHalfWidth = mHistoryLength / 2;
}

const TFloat32Vect &CVectDifferencer::process(const TFloat32Vect &frame)
{
    CVectOperator::process(frame);
    const int m = mHalfWidth;
    float *out = mOutput.data();
    // The first call after a reset finds zeros there and returns the frame itself.
    if (m == 0) {
        // The delay line gave the previous frame.
        for (int d = 0; d < mDimension; ++d)
            out[d] = frame.at(d) - out[d];
        return mOutput;
    }
    // For M = 2 the denominator is 2 * (1 + 4) = 10. The values 0, 3, 6, 9, 12 give (1 * 6 + 2 *
    // 12) / 10 = 3 per frame.
    float denominator = 0;
    for (int i = 1; i <= m; ++i)
        denominator += float(i * i);
    denominator *= 2;
    for (int d = 0; d < mDimension; ++d) {
        float sum = 0;
        for (int i = 1; i <= m; ++i)
            sum += float(i) * (mHistory.at(m + i).at(d) - mHistory.at(m - i).at(d));
        out[d] = sum / denominator;
    }
    return mOutput;
}

CVectSmoother::CVectSmoother(int historyLength, int dimension)
    : CVectOperator(historyLength, dimension)
{
    makeWeights();
}

void CVectSmoother::configure(int historyLength, int dimension)
{
    CVectOperator::configure(historyLength, dimension);
    makeWeights();
}

void CVectSmoother::makeWeights()
{
    mWeights = TFloat32Vect(mHistoryLength, 1.0f / float(mHistoryLength));
}

const TFloat32Vect &CVectSmoother::process(const TFloat32Vect &frame)
{
    CVectOperator::process(frame);
    // Clears the delayed frame that the base has just written, since the weighted frames are
    // summed in place.
    mOutput.fill(0.0f, mDimension);
    float *out = mOutput.data();
    for (int h = 0; h < mHistoryLength; ++h) {
        const float weight = mWeights.at(h);
        const float *values = mHistory.at(h).constData();
        for (int d = 0; d < mDimension; ++d)
            out[d] += weight * values[d];
    }
    return mOutput;
}
