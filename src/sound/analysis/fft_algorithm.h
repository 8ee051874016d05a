#pragma once

#include "sound/analysis/fft.h"
#include "sound/analysis/signal_algorithm.h"

// Spectrum of a real signal: process gives the magnitudes of the scaled transform, all n
// bins; spectrum() holds the complex bins.
class CFFT : public CAlgorithm
{
public:
    CFFT() = default;

    void setSize(int n) { mSize = n; }
    int size() const { return mSize; }
    void setDirection(int direction) { mDirection = direction; }
    int direction() const { return mDirection; }
    const TComplexVect &spectrum() const { return mSpectrum; }

    const TFloat32Vect &process(const TFloat32Vect &signal) override;
    // Scaled transform of complex values in the direction set; the real parts also become
    // the output.
    const TComplexVect &transformComplex(const TComplexVect &values);
    // The forward complex spectrum of a real signal with size n (0: the signal's length);
    // size and direction stay as they were.
    const TComplexVect &forwardSpectrum(const TFloat32Vect &signal, int n);

private:
    int mSize = 0;
    int mDirection = 1;
    TComplexVect mSpectrum;
    TFloat32Vect mRe;
    TFloat32Vect mIm;
};

// Fast convolution by overlap-add with FFT length N and hop N/2: a brick-wall band-pass.
// The tail of one call carries into the next until reset.
class CFFTFilter : public CAlgorithm
{
public:
    explicit CFFTFilter(int n = 1024);

    void setSize(int n);
    int size() const { return mSize; }
    void setBandPass(float lowHz, float highHz, float sampleRate);
    int firstPassBin() const { return mFirstBin; }
    int endPassBin() const { return mEndBin; }
    const TComplexVect &response() const { return mResponse; }
    const TFloat32Vect &filter(const TFloat32Vect &signal, int n, float lowHz, float highHz, float sampleRate);

    void reset() override;
    const TFloat32Vect &process(const TFloat32Vect &signal) override;

private:
    int mSize = 0;
    TComplexVect mResponse;
    int mFirstBin = 0;
    int mEndBin = 0;
    TFloat32Vect mOverlap;
    TFloat32Vect mWorkBlock;
    TComplexVect mProduct;
    CFFT mFft;
};
