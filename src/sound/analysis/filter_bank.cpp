/*
 * Turns a block of samples into band energies and, in CMFCC, into cepstral coefficients. process
 * hands the power spectrum to the virtual applyFilters, so a subclass changes the result by
 * overriding that step alone. resize creates the filters and setMelBands gives them their
 * triangles, storing the edges that reconfigure applies again. The filter count, the filter list
 * and the DCT size have to stay in step.
 */
#include "sound/analysis/filter_bank.h"

#include "sound/analysis/signal_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The logarithm is natural: 700 Hz gives 1127.0105 · ln 2, about 781.2 mel. melToHz is the
// inverse.
float hzToMel(float hz)
{
    return 1127.0105f * std::log(1.0f + hz / 700.0f);
}

float melToHz(float mel)
{
    return 700.0f * (std::exp(mel / 1127.0105f) - 1.0f);
}

CDCT::CDCT(int mode, bool useTable)
    : mMode(mode)
    , mUseTable(useTable)
{
}

void CDCT::setSize(int n)
{
    if (n == mSize)
        return;
    mSize = n;
    mWeights.resize(qMax(n, 0));
    // These weights make the transform orthonormal: for n = 4 they are 0.5 at k = 0 and about
    // 0.707 elsewhere.
    for (int k = 0; k < n; ++k)
        mWeights[k] = float(std::sqrt((k == 0 ? 1.0 : 2.0) / n));
    mTable.clear();
    if (mUseTable) {
        mTable.resize(qsizetype(n) * n);
        for (int k = 0; k < n; ++k) {
            for (int j = 0; j < n; ++j)
                mTable[qsizetype(k) * n + j] = float(std::cos(std::numbers::pi * k * (2 * j + 1) / (2.0 * n)));
        }
    }
}

// Frequency k is the table's row and position j its column: with n = 4, (1, 2) reads entry 6.
// Without a table, or for a j past the size when mode 1 gets a longer input, the cosine is
// computed directly.
double CDCT::cosine(int k, int j) const
{
    if (!mTable.isEmpty() && k < mSize && j < mSize)
        return mTable.at(qsizetype(k) * mSize + j);
    return std::cos(std::numbers::pi * k * (2 * j + 1) / (2.0 * mSize));
}

const TFloat32Vect &CDCT::process(const TFloat32Vect &x)
{
    // Size 0 takes the length of the first non-empty input and then keeps it; a later input of
    // another length does not change it.
    if (mSize == 0 || (mWeights.size() != mSize))
        setSize(mSize == 0 ? int(x.size()) : mSize);
    const int n = mSize;
    mOutput.resize(n);
    float *out = mOutput.data();
    const float *in = x.constData();
    if (mMode == 1) {
        for (int k = 0; k < n; ++k) {
            double sum = 0;
            for (qsizetype j = 0; j < x.size(); ++j)
                sum += in[j] * cosine(k, int(j));
            out[k] = float(mWeights.at(k) * sum);
        }
    } else {
        const int used = int(qMin<qsizetype>(x.size(), n));
        for (int i = 0; i < n; ++i) {
            double sum = 0;
            for (int j = 0; j < used; ++j)
                sum += mWeights.at(j) * in[j] * cosine(j, i);
            out[i] = float(sum);
        }
    }
    return mOutput;
}

CFilterBank::CFilterBank(int fftSize, int filterCount)
    : mSpectrum(fftSize / 2, fftSize, 0.5f, false)
{
    resize(fftSize, filterCount);
}

void CFilterBank::resize(int fftSize, int filterCount)
{
    // The same segment length again: the bank works on the unnormalised spectrum.
    mSpectrum.configure(fftSize / 2, fftSize, 0.5f);
    const TFilter allPass{TFloat32Vect(fftSize, 1.0f), 0, fftSize};
    // Weights and bin ranges hold for one FFT length only, so a new length starts again with
    // all-pass filters. At the same length the existing filters stay as they are, and mel bands
    // keep their old spacing until setMelBands runs.
    if (fftSize != mFftSize) {
        mFilters = QList<TFilter>(filterCount, allPass);
    } else {
        while (mFilters.size() < filterCount)
            mFilters.append(allPass);
        mFilters.resize(filterCount);
    }
    mFftSize = fftSize;
    mFilterCount = filterCount;
    mOutput.resize(filterCount);
}

void CFilterBank::setMelBands(float lowHz, float highHz, float sampleRate)
{
    highHz = qMin(highHz, sampleRate / 2);
    mLowHz = lowHz;
    mHighHz = highHz;
    mMelSampleRate = sampleRate;
    const int n = mFftSize;
    const float lowMel = hzToMel(lowHz);
    // One step more than there are filters puts each triangle's edges on its neighbours' centres:
    // 4 filters over 0 to 1000 mel have step 200 and centres 200 to 800, and the first spans 0 to
    // 400.
    mMelStep = (hzToMel(highHz) - lowMel) / float(mFilterCount + 1);
    for (int i = 0; i < mFilterCount; ++i) {
        const float centreMel = lowMel + float(i + 1) * mMelStep;
        const float lo = melToHz(centreMel - mMelStep) * float(n) / sampleRate;
        const float ce = melToHz(centreMel) * float(n) / sampleRate;
        const float hi = melToHz(centreMel + mMelStep) * float(n) / sampleRate;
        TFilter &filter = mFilters[i];
        filter.weights.fill(0.0f, n);
        float *weights = filter.weights.data();
        for (int k = 0; k <= n / 2; ++k) {
            const float bin = float(k);
            float weight = 0;
            // With lo = 2.5, ce = 4 and hi = 6, bins 3, 4 and 5 weigh 1/3, 1 and 1/2; firstBin is
            // 3 and lastBin 6, which is exclusive. The strict comparisons also keep both divisors
            // above zero.
            if (lo < bin && bin <= ce)
                weight = (bin - lo) / (ce - lo);
            else if (ce < bin && bin < hi)
                weight = (hi - bin) / (hi - ce);
            weights[k] = weight;
            if (k >= 1 && k < n)
                weights[n - k] = weight;
        }
        filter.firstBin = int(std::ceil(lo));
        filter.lastBin = int(std::ceil(hi));
    }
}

// Needs an earlier setMelBands, because the stored edges and sample rate start at zero.
void CFilterBank::reconfigure(int fftSize, int filterCount)
{
    resize(fftSize, filterCount);
    setMelBands(mLowHz, mHighHz, mMelSampleRate);
}

const TFloat32Vect &CFilterBank::process(const TFloat32Vect &x)
{
    return applyFilters(mSpectrum.process(x));
}

const TFloat32Vect &CFilterBank::applyFilters(const TFloat32Vect &powerSpectrum)
{
    mOutput.resize(mFilterCount);
    const float *p = powerSpectrum.constData();
    // Sums stop below bin n/2, or earlier for a shorter spectrum; this also cuts the all-pass
    // range, whose lastBin is fftSize.
    const int half = int(qMin<qsizetype>(mFftSize / 2, powerSpectrum.size()));
    for (int i = 0; i < mFilterCount; ++i) {
        const TFilter &filter = mFilters.at(i);
        const int first = qBound(0, filter.firstBin, half);
        const int last = qBound(first, filter.lastBin, half);
        const float *w = filter.weights.constData();
        float sum = 0;
        for (int k = first; k < last; ++k)
            sum += w[k] * p[k];
        mOutput[i] = sum;
    }
    return mOutput;
}

CMelFilterBank::CMelFilterBank(int fftSize, int filterCount, float lowHz, float highHz, float sampleRate)
    : CFilterBank(fftSize, filterCount)
{
    setMelBands(lowHz, highHz, sampleRate);
}

CMFCC::CMFCC(int fftSize, int filterCount, int coefficientCount, float lowHz, float highHz, float sampleRate)
    : CMelFilterBank(fftSize, filterCount, lowHz, highHz, sampleRate)
    , mDct(1, true)
    , mCoefficientCount(coefficientCount)
{
    mDct.setSize(filterCount);
}

void CMFCC::reconfigure(int fftSize, int filterCount)
{
    CFilterBank::reconfigure(fftSize, filterCount);
    // The DCT does not follow a new input length once its size is set, so it has to be resized
    // with the filters.
    mDct.setSize(filterCount);
}

const TFloat32Vect &CMFCC::applyFilters(const TFloat32Vect &powerSpectrum)
{
    // energies refers to mOutput itself, so the logarithms must be taken before mOutput is cut to
    // the coefficient count below.
    const TFloat32Vect &energies = CFilterBank::applyFilters(powerSpectrum);
    // The floor keeps the logarithm finite: a smallest energy of 0 gives 1e-12, whose logarithm is
    // about -27.6.
    const float floor = qMax(1e-12f, 1e-6f * vectorMin(energies));
    mLogEnergy.resize(energies.size());
    for (qsizetype i = 0; i < energies.size(); ++i)
        mLogEnergy[i] = std::log(energies.at(i) + floor);
    const TFloat32Vect &coefficients = mDct.process(mLogEnergy);
    mOutput.resize(qMin<qsizetype>(mCoefficientCount, coefficients.size()));
    std::copy(coefficients.constBegin(), coefficients.constBegin() + mOutput.size(), mOutput.begin());
    return mOutput;
}
