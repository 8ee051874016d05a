#pragma once

#include "sound/analysis/signal_algorithm.h"

// Operators over the history of the last H frames of D values. The base is an H-frame
// delay line whose output stays zero until the history is full.
class CVectOperator : public CAlgorithm
{
public:
    CVectOperator(int historyLength = 1, int dimension = 1);

    virtual void configure(int historyLength, int dimension);
    virtual void fillHistory(const TFloat32Vect &frame);
    virtual bool isFull() const { return mCount == mHistoryLength; }
    virtual int delay() const { return mHistoryLength / 2; }

    int historyLength() const { return mHistoryLength; }
    int dimension() const { return mDimension; }

    void reset() override;
    const TFloat32Vect &process(const TFloat32Vect &frame) override;
    void processValue(float x) override;

protected:
    QList<TFloat32Vect> mHistory;
    TFloat32Vect mScratch;
    int mHistoryLength = 1;
    int mDimension = 1;
    int mCount = 0;
};

// Regression slope over 2M+1 frames, centred on the middle one: the result belongs to
// the frame pushed M calls earlier. With M = 0 the difference from the previous frame.
class CVectDifferencer : public CVectOperator
{
public:
    CVectDifferencer(int width, int dimension);

    void configure(int historyLength, int dimension) override;
    const TFloat32Vect &process(const TFloat32Vect &frame) override;

private:
    int mHalfWidth = 0;
};

// Moving average of the last H frames; empty slots count as zeros while the history fills.
class CVectSmoother : public CVectOperator
{
public:
    CVectSmoother(int historyLength, int dimension);

    void configure(int historyLength, int dimension) override;
    const TFloat32Vect &process(const TFloat32Vect &frame) override;
    virtual void makeWeights();

private:
    TFloat32Vect mWeights;
};
