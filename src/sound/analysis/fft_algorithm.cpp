/*
 * Computes spectra of sample blocks and uses them to filter a signal. CFFT copies its input into
 * work arrays, transforms them in place and returns references to its own buffers, which its next
 * transform overwrites. CFFTFilter drives one CFFT both ways: zero-padded block, forward spectrum,
 * gains, inverse, then the sum with the saved tail. That tail outlives the call, so the pieces of
 * one signal must arrive in order.
 */
#include "sound/analysis/fft_algorithm.h"

#include <algorithm>
#include <cmath>

// mDirection plays no part here, since the real transform has only the forward sign. A signal
// shorter than n is padded with zeros and a longer one is cut.
const TFloat32Vect &CFFT::process(const TFloat32Vect &signal)
{
    const int n = mSize > 0 ? mSize : int(signal.size());
    mRe.resize(n);
    const qsizetype given = qMin<qsizetype>(n, signal.size());
    std::copy(signal.constData(), signal.constData() + given, mRe.data());
    std::fill(mRe.data() + given, mRe.data() + n, 0.0f);
    scaledRealFft(mRe);
    unpackRealSpectrum(mRe, mSpectrum);
    mOutput.resize(n);
    float *out = mOutput.data();
    const TComplex *bins = mSpectrum.constData();
    for (int k = 0; k < n; ++k)
        out[k] = std::hypot(bins[k].real(), bins[k].imag());
    return mOutput;
}

const TComplexVect &CFFT::transformComplex(const TComplexVect &values)
{
    const int n = mSize > 0 ? mSize : int(values.size());
    mRe.resize(n);
    mIm.resize(n);
    float *re = mRe.data();
    float *im = mIm.data();
    const qsizetype given = qMin<qsizetype>(n, values.size());
    const TComplex *v = values.constData();
    for (qsizetype k = 0; k < given; ++k) {
        re[k] = v[k].real();
        im[k] = v[k].imag();
    }
    for (qsizetype k = given; k < n; ++k)
        re[k] = im[k] = 0.0f;
    // Direction 1 scales by 1/n and -1 does not, so forward followed by inverse restores the
    // amplitude.
    scaledComplexFft(mRe, mIm, mDirection);
    mSpectrum.resize(n);
    mOutput.resize(n);
    TComplex *bins = mSpectrum.data();
    float *out = mOutput.data();
    for (int k = 0; k < n; ++k) {
        bins[k] = TComplex(re[k], im[k]);
        out[k] = re[k];
    }
    return mSpectrum;
}

const TComplexVect &CFFT::forwardSpectrum(const TFloat32Vect &signal, int n)
{
    const int size = mSize;
    const int direction = mDirection;
    mSize = n;
    mDirection = 1;
    process(signal);
    mSize = size;
    mDirection = direction;
    return mSpectrum;
}

CFFTFilter::CFFTFilter(int n)
{
    setSize(n);
}

void CFFTFilter::setSize(int n)
{
    // An unchanged size keeps the response and the overlap, which lets filter() be called for
    // piece after piece of a stream without losing the tail.
    if (n == mSize && !mResponse.isEmpty())
        return;
    mSize = qMax(n, 2);
    mResponse = TComplexVect(mSize, TComplex(1.0f, 0.0f));
    mFirstBin = 0;
    mEndBin = mSize;
    mOverlap = TFloat32Vect(mSize / 2, 0.0f);
    mWorkBlock.resize(mSize);
    mProduct.resize(mSize);
}

void CFFTFilter::setBandPass(float lowHz, float highHz, float sampleRate)
{
    const int n = mSize;
    // The edges round outwards: with n = 1024, 300 to 3400 Hz at a rate of 8000 gives first =
    // floor(38.4) = 38 and top = ceil(435.2) = 436, and mEndBin becomes 437, one past the last.
    const int first = int(std::floor(float(n) * lowHz / sampleRate));
    const int top = qMin(n / 2, int(std::ceil(float(n) * highHz / sampleRate)));
    const int low = qMax(first, 0);
    TComplex *gain = mResponse.data();
    gain[0] = TComplex(first <= 0 ? 1.0f : 0.0f, 0.0f);
    for (int k = 1; k <= n / 2; ++k) {
        const float g = (k >= low && k <= top) ? 1.0f : 0.0f;
        gain[k] = TComplex(g, 0.0f);
        // Equal gains at k and n - k keep the conjugate symmetry of the spectrum, so the filtered
        // signal stays real.
        gain[n - k] = TComplex(g, 0.0f);
    }
    mFirstBin = low;
    mEndBin = top + 1;
}

const TFloat32Vect &CFFTFilter::filter(const TFloat32Vect &signal, int n, float lowHz, float highHz, float sampleRate)
{
    setSize(n);
    setBandPass(lowHz, highHz, sampleRate);
    return process(signal);
}

void CFFTFilter::reset()
{
    mOverlap.fill(0.0f);
}

const TFloat32Vect &CFFTFilter::process(const TFloat32Vect &signal)
{
    const int n = mSize;
    const int hop = n / 2;
    const qsizetype length = signal.size();
    mOutput.resize(length);
    mFft.setSize(n);
    // forwardSpectrum switches to +1 and puts -1 back, so transformComplex below runs the inverse.
    mFft.setDirection(-1);
    float *out = mOutput.data();
    float *overlap = mOverlap.data();
    for (qsizetype start = 0; start < length; start += hop) {
        const int taken = int(qMin<qsizetype>(hop, length - start));
        float *work = mWorkBlock.data();
        std::copy(signal.constData() + start, signal.constData() + start + taken, work);
        // The zeros leave room for what the filter spreads past the block; a full block saves that
        // second half as the tail for the next one.
        std::fill(work + taken, work + n, 0.0f);
        const TComplexVect &spectrum = mFft.forwardSpectrum(mWorkBlock, n);
        const TComplex *bins = spectrum.constData();
        const TComplex *gain = mResponse.constData();
        TComplex *product = mProduct.data();
        for (int k = 0; k < n; ++k)
            product[k] = bins[k] * gain[k];
        mFft.transformComplex(mProduct);
        const float *r = mFft.output().constData();
        for (int i = 0; i < taken; ++i) {
            out[start + i] = r[i] + overlap[i];
            overlap[i] = r[taken + i];
        }
        for (int i = taken; i < hop; ++i)
            overlap[i] = 0.0f;
    }
    return mOutput;
}
