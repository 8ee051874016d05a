/*
 * Computes the averaged power spectrum of overlapping windowed segments and, from such a spectrum,
 * a power cepstrum in which a regular series of partials shows as a peak at its period. The
 * cepstrum step replaces unwanted bins, takes the logarithm and transforms again. Both results are
 * returned as references to the same output buffer, so the next call on the object overwrites
 * them.
 */
#include "sound/analysis/power_spectrum.h"

#include "sound/analysis/fft.h"
#include "sound/analysis/signal_math.h"

#include <algorithm>
#include <cmath>

CPowerSpectrum::CPowerSpectrum(int segmentLength, int fftSize, float hopFraction, bool removeMean)
    : mRemoveMean(removeMean)
{
    configure(segmentLength, fftSize, hopFraction);
}

void CPowerSpectrum::configure(int segmentLength, int fftSize, float hopFraction)
{
    mFftSize = fftSize > 0 ? fftSize : segmentLength;
    mOutput.resize(mFftSize);
    mSegment.resize(mFftSize);
    mNorm = 1;
    if (segmentLength != mSegmentLength) {
        mWindow = blackmanWindow(segmentLength);
        mSegmentLength = segmentLength;
        double squares = 0;
        for (float w : std::as_const(mWindow))
            squares += double(w) * w;
        if (squares > 0)
            mNorm = float(segmentLength / squares);
    }
    // At least 1, or the segment loop in process() would not advance.
    mHop = qMax(1, int(std::floor(segmentLength * hopFraction + 0.5f)));
}

void CPowerSpectrum::reset()
{
    CAlgorithm::reset();
    mOutput.resize(mFftSize);
}

const TFloat32Vect &CPowerSpectrum::process(const TFloat32Vect &x)
{
    if (mSegmentLength == 0)
        configure(int(x.size()), 0, 0.5f);
    const int n = mFftSize;
    mOutput.resize(n);
    std::fill(mOutput.begin(), mOutput.end(), 0.0f);
    // An input shorter than a segment is taken whole, with a window of its own length.
    const int length = int(qMin<qsizetype>(mSegmentLength, x.size()));
    if (n == 0 || length == 0)
        return mOutput;
    const TFloat32Vect window = length == mSegmentLength ? mWindow : blackmanWindow(length);
    const float *w = window.constData();
    float *out = mOutput.data();
    int count = 0;
    // The segments are real: a transform of half the length does each (packed layout).
    const int transformed = 1 << floorLog2(n);
    // 8192 samples with segments of 4096 and a hop of 2048 give three segments, at 0, 2048 and
    // 4096; a remainder too short for another is left out.
    for (qsizetype start = 0; start + length <= x.size(); start += mHop) {
        float *segment = mSegment.data();
        const float *source = x.constData() + start;
        const int used = qMin(length, n);
        float mean = 0;
        if (mRemoveMean) {
            for (int i = 0; i < length; ++i)
                mean += source[i];
            mean /= float(length);
        }
        for (int i = 0; i < used; ++i)
            segment[i] = (source[i] - mean) * w[i];
        std::fill(segment + used, segment + n, 0.0f);
        scaledRealFft(mSegment);
        addPackedPower(segment, transformed, out);
        ++count;
    }
    const float scale = (count > 1 ? 1.0f / float(count) : 1.0f) * mNorm;
    for (int k = 0; k < n; ++k)
        out[k] *= scale;
    return mOutput;
}

const TFloat32Vect &CRealCepstrum::process(const TFloat32Vect &x)
{
    CPowerSpectrum::process(x);
    mSpectrumCopy.resize(mOutput.size());
    std::copy(mOutput.constBegin(), mOutput.constEnd(), mSpectrumCopy.begin());
    return cepstrumOfSpectrum(mSpectrumCopy, 1);
}

const TFloat32Vect &CRealCepstrum::cepstrumOfSpectrum(const TFloat32Vect &spectrum, int bandDivisor)
{
    const int n = int(spectrum.size());
    if (n != mFftSize)
        configure(n, 0, 0.5f);
    mWork.resize(n);
    float *w = mWork.data();
    std::copy(spectrum.constBegin(), spectrum.constEnd(), w);
    if (n == 0)
        return mOutput;

    // The bins below the low limit become a ramp decaying from the level just above it.
    const int b = qMin(mLowBins, n / 2);
    const int k = n >= 16 ? qMax(3, b / 3) : 1;
    const float c = 0.5f * rangeMean(spectrum, b + 1, b + 1 + k);
    for (int j = 0; j < b; ++j) {
        const float ramp = float(c * std::pow(0.75, j));
        // Each bin is set together with its mirror, which keeps the two halves of the spectrum
        // symmetric: with b = 6 and n = 4096, j = 1 sets bins 5 and 4091 to 0.75 c.
        w[b - j] = ramp;
        w[n - b + j] = ramp;
    }
    // Bin 0 has no mirror, as n - 0 lies past the end, so it is set apart from the loop.
    w[0] = float(c * std::pow(0.75, b));

    const int d = qMax(bandDivisor, 1);
    const int q = n / d;
    const int f = q / 2;
    if (d > 1) {
        const float g = rangeMean(mWork, f - q / 8, f + q / 8);
        // Flattens everything above the band to the level around its edge, which avoids a step
        // there. With n = 4096 and d = 2, f is 1024 and bins 1025 to 3071 are replaced, leaving
        // only the lower partials to count.
        for (int i = f + 1; i < n - f; ++i)
            w[i] = g;
    }

    // The floor is relative to the mean level of the band, so it limits how deep the logarithm
    // dips between partials equally for loud and soft input.
    const float floor = mFloorFactor * rangeMean(mWork, b + 1, f);
    for (int i = 0; i < n; ++i)
        w[i] = std::log10(std::max(w[i] + floor, 1e-30f)); // digital silence stays finite
    // The log spectrum is real: a transform of half the length does it (packed layout).
    scaledRealFft(mWork);
    mOutput.resize(n);
    float *out = mOutput.data();
    std::fill(out, out + n, 0.0f);
    addPackedPower(w, 1 << floorLog2(n), out);
    return mOutput;
}
