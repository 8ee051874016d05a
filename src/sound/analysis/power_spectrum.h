#pragma once

#include "sound/analysis/signal_algorithm.h"

// Averaged periodogram (Welch): Blackman-windowed segments of length L stepping by a hop,
// zero-padded to N, their powers averaged. The output is the two-sided spectrum, N values;
// bin k is k·rate/N Hz. A fresh object is unconfigured (sizes 0) and configures itself
// from its first input.
class CPowerSpectrum : public CAlgorithm
{
public:
    CPowerSpectrum() = default;
    CPowerSpectrum(int segmentLength, int fftSize, float hopFraction, bool removeMean);

    // fftSize 0: equal to the segment length. A new segment length takes a new window and
    // normalises the power by the window's mean square; otherwise the norm is 1.
    void configure(int segmentLength, int fftSize, float hopFraction);
    void setRemoveMean(bool remove) { mRemoveMean = remove; }

    int fftSize() const { return mFftSize; }
    int segmentLength() const { return mSegmentLength; }
    int hop() const { return mHop; }
    float norm() const { return mNorm; }
    const TFloat32Vect &window() const { return mWindow; }

    void reset() override;
    const TFloat32Vect &process(const TFloat32Vect &x) override;

protected:
    int mFftSize = 0;
    int mSegmentLength = 0;
    int mHop = 0;
    bool mRemoveMean = false;
    TFloat32Vect mWindow;
    TFloat32Vect mSegment;
    float mNorm = 1;
};

// Power cepstrum of the log power spectrum, with the bins below a low-frequency limit
// replaced by a decaying ramp and an optional band limit.
class CRealCepstrum : public CPowerSpectrum
{
public:
    CRealCepstrum() = default;

    void setLowBins(int bins) { mLowBins = bins; }
    int lowBins() const { return mLowBins; }
    void setFloorFactor(float factor) { mFloorFactor = factor; }

    const TFloat32Vect &process(const TFloat32Vect &x) override;
    // bandDivisor d > 1 flattens the spectrum above N/(2d) bins.
    virtual const TFloat32Vect &cepstrumOfSpectrum(const TFloat32Vect &spectrum, int bandDivisor);

private:
    int mLowBins = 0;
    float mFloorFactor = 1e-12f;
    TFloat32Vect mSpectrumCopy;
    TFloat32Vect mWork;
};
