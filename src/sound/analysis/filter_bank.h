#pragma once

#include "sound/analysis/power_spectrum.h"

// Discrete cosine transform: mode 1 the orthonormal DCT-II, any other mode its inverse
// (DCT-III). Size 0 takes the input's length; the cosine table is optional.
class CDCT : public CAlgorithm
{
public:
    explicit CDCT(int mode = 1, bool useTable = false);

    void setSize(int n);
    int size() const { return mSize; }
    void setMode(int mode) { mMode = mode; }

    const TFloat32Vect &process(const TFloat32Vect &x) override;

private:
    double cosine(int k, int j) const;

    int mSize = 0;
    int mMode = 1;
    bool mUseTable = false;
    TFloat32Vect mTable;
    TFloat32Vect mWeights;
};

// Triangular filters over the power spectrum of half-length, half-overlapping Blackman
// segments (unnormalised). Until setMelBands every filter passes every bin.
class CFilterBank : public CAlgorithm
{
public:
    struct TFilter
    {
        TFloat32Vect weights;
        int firstBin = 0;
        int lastBin = 0;
    };

    CFilterBank(int fftSize, int filterCount);

    void resize(int fftSize, int filterCount);
    void setMelBands(float lowHz, float highHz, float sampleRate);
    virtual void reconfigure(int fftSize, int filterCount);

    int fftSize() const { return mFftSize; }
    int filterCount() const { return mFilterCount; }
    float melSampleRate() const { return mMelSampleRate; }
    const QList<TFilter> &filters() const { return mFilters; }
    const CPowerSpectrum &spectrum() const { return mSpectrum; }

    const TFloat32Vect &process(const TFloat32Vect &x) override;
    virtual const TFloat32Vect &applyFilters(const TFloat32Vect &powerSpectrum);

protected:
    int mFilterCount = 0;
    int mFftSize = 0;
    CPowerSpectrum mSpectrum;
    QList<TFilter> mFilters;
    float mMelStep = 0;
    float mLowHz = 0;
    float mHighHz = 0;
    float mMelSampleRate = 0;
};

// Mel-spaced triangles between a low and a high edge.
class CMelFilterBank : public CFilterBank
{
public:
    CMelFilterBank(int fftSize, int filterCount, float lowHz, float highHz, float sampleRate);
};

// Mel-frequency cepstral coefficients of a block of samples: log mel band energies through
// the DCT, the first C coefficients kept.
class CMFCC : public CMelFilterBank
{
public:
    CMFCC(int fftSize, int filterCount, int coefficientCount, float lowHz, float highHz, float sampleRate);

    void reconfigure(int fftSize, int filterCount) override;
    const TFloat32Vect &applyFilters(const TFloat32Vect &powerSpectrum) override;
    const TFloat32Vect &logEnergy() const { return mLogEnergy; }

private:
    CDCT mDct;
    TFloat32Vect mLogEnergy;
    int mCoefficientCount = 0;
};

float hzToMel(float hz);
float melToHz(float mel);
