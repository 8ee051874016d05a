#pragma once

#include "sound/wave/wave_mono.h"

// A vector-in, vector-out processing block. Each block keeps its output vector and returns
// a reference to it; the vector is reused by the next call, so a caller that needs a result
// beyond that copies it.
class CAlgorithm
{
public:
    CAlgorithm() = default;
    virtual ~CAlgorithm() = default;
    CAlgorithm(const CAlgorithm &) = default;
    CAlgorithm &operator=(const CAlgorithm &) = default;

    virtual void reset();
    virtual const TFloat32Vect &process(const TFloat32Vect &input);
    virtual void processValue(float x);
    virtual const TFloat32Vect &output() const { return mOutput; }
    virtual float value() const { return mValue; }

protected:
    TFloat32Vect mOutput;
    float mValue = 0;
};
