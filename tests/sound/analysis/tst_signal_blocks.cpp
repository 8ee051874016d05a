/*
 * Checks the transforms, spectra, filters and frame operators against slow references and
 * hand-worked numbers. The references are a direct DFT, an averaged periodogram and a cepstrum
 * built step by step, largely in double precision. The blocks scale the forward transform by 1/n
 * while the direct DFT does not, so the tests divide its bins by n before comparing. Each test
 * builds its own objects, and random input comes from fixed seeds, so a failure can be repeated.
 */
#include "sound/analysis/fft.h"
#include "sound/analysis/fft_algorithm.h"
#include "sound/analysis/filter_bank.h"
#include "sound/analysis/power_spectrum.h"
#include "sound/analysis/signal_math.h"
#include "sound/analysis/vect_operator.h"

#include <QtTest/QtTest>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <random>

namespace {

// The same length and seed give the same signal on every call; callers pass different seeds where
// two inputs must differ, as for real and imaginary parts.
TFloat32Vect randomSignal(int n, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    TFloat32Vect v(n);
    for (float &x : v)
        x = uniform(generator);
    return v;
}

// A plain DFT in double precision with the blocks' sign: X[k] = Σ x[j]·e^(+2πi·jk/n).
QList<std::complex<double>> dft(const QList<std::complex<double>> &x)
{
    // The double loop costs n² terms, which is why the long 4096 transform is checked by a round
    // trip and not against this reference.
    const qsizetype n = x.size();
    QList<std::complex<double>> result(n);
    for (qsizetype k = 0; k < n; ++k) {
        // Taking j·k modulo n leaves the factor unchanged, since it repeats every n steps, and
        // keeps the angle below one turn: with n = 8, j = 3 and k = 7, 21 becomes 5.
        for (qsizetype j = 0; j < n; ++j)
            result[k] += x[j] * std::polar(1.0, 2.0 * std::numbers::pi * double(j * k % n) / double(n));
    }
    return result;
}

QList<std::complex<double>> dftOfReal(const TFloat32Vect &x)
{
    QList<std::complex<double>> values;
    for (float v : x)
        values.append(v);
    return dft(values);
}

// The averaged, windowed periodogram computed directly.
TFloat32Vect referenceWelch(const TFloat32Vect &x, int segment, int n, int hop, double norm)
{
    QList<double> sum(n, 0.0);
    const int length = int(qMin<qsizetype>(segment, x.size()));
    const TFloat32Vect window = blackmanWindow(length);
    int count = 0;
    // Only whole segments count. With a length of 16 and a hop of 8, 32 samples give starts 0, 8
    // and 16, while 27 samples give only 0 and 8. The hop must be above 0, or the loop would not
    // end.
    for (int start = 0; start + length <= x.size(); start += hop) {
        // The list starts as n zeros, so a segment shorter than the transform is zero-padded.
        QList<std::complex<double>> values(n);
        // The mean is taken out before the window is applied; otherwise the window would spread
        // the constant part into the bins next to 0.
        double mean = 0;
        for (int i = 0; i < length; ++i)
            mean += x[start + i] / double(length);
        for (int i = 0; i < length && i < n; ++i)
            values[i] = (x[start + i] - mean) * window[i];
        const QList<std::complex<double>> bins = dft(values);
        for (int k = 0; k < n; ++k)
            sum[k] += std::norm(bins[k] / double(n));
        ++count;
    }
    TFloat32Vect result(n);
    for (int k = 0; k < n; ++k)
        result[k] = float(sum[k] / qMax(count, 1) * norm);
    return result;
}

// The tolerance is absolute and inclusive, and a NaN fails. A failing check returns from this
// helper only: the test is marked as failed, but its remaining lines still run.
void compareVectors(const TFloat32Vect &actual, const TFloat32Vect &expected, float tolerance)
{
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        QVERIFY2(std::abs(actual[i] - expected[i]) <= tolerance,
                 qPrintable(QStringLiteral("at %1: %2, expected %3").arg(i).arg(actual[i]).arg(expected[i])));
    }
}

} // namespace

class tst_SignalBlocks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void complexRoundTrip_data();
    void complexRoundTrip();
    void realPackedLayout_data();
    void realPackedLayout();
    void welch_data();
    void welch();
    void welchNormalisationFollowsSegmentLength();
    void cepstrumLowBinsAndBand_data();
    void cepstrumLowBinsAndBand();
    void melEdges();
    void frameOperators_data();
    void frameOperators();
    void helpersAtTheirEdges();
    void bandPassKeepsTheBandAndJoinsCalls();
    void dctInverts();
};

void tst_SignalBlocks::complexRoundTrip_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("2") << 2;
    QTest::newRow("16") << 16;
    QTest::newRow("4096") << 4096;
}

void tst_SignalBlocks::complexRoundTrip()
{
    QFETCH(int, n);
    const TFloat32Vect re0 = randomSignal(n, 1);
    const TFloat32Vect im0 = randomSignal(n, 2);
    TFloat32Vect re = re0;
    TFloat32Vect im = im0;
    // Both vectors are overwritten in place, so the originals are kept for the comparison.
    scaledComplexFft(re, im, 1);
    // The forward transform is scaled: bin 0 is the mean.
    QVERIFY(std::abs(re[0] - vectorMean(re0)) < 1e-5f);
    // The factor 1/n was spent on the forward pass, so the way back needs no further scaling to
    // return the input.
    scaledComplexFft(re, im, -1);
    compareVectors(re, re0, 2e-5f);
    compareVectors(im, im0, 2e-5f);
}

void tst_SignalBlocks::realPackedLayout_data()
{
    QTest::addColumn<TFloat32Vect>("signal");
    TFloat32Vect impulse(16, 0.0f);
    impulse[0] = 1;
    TFloat32Vect sine(16);
    for (int i = 0; i < 16; ++i)
        sine[i] = float(std::sin(2 * std::numbers::pi * 3 * i / 16));
    // An impulse at index 0 has the same real value, 1/16 after scaling, in every bin.
    QTest::newRow("impulse") << impulse;
    // Three whole cycles in 16 samples fall into bin 3 and its mirror 13 alone. With the positive
    // exponent and the scaling, bin 3 is +0.5i, so the packed value at 8 + 3 is 0.5.
    QTest::newRow("sine in bin 3") << sine;
    QTest::newRow("random 16") << randomSignal(16, 3);
    // With n = 2 there is no bin between 0 and n/2, so the packed vector holds just the two real
    // values.
    QTest::newRow("random 2") << randomSignal(2, 4);
    QTest::newRow("random 1024") << randomSignal(1024, 5);
}

void tst_SignalBlocks::realPackedLayout()
{
    QFETCH(TFloat32Vect, signal);
    const int n = int(signal.size());
    const QList<std::complex<double>> expected = dftOfReal(signal);
    TFloat32Vect packed = signal;
    scaledRealFft(packed);
    const float tolerance = 1e-5f;
    // Bins 0 and n/2 of a real signal have no imaginary part, so each takes one slot. Real parts
    // of the bins between them sit at k and imaginary parts at n/2 + k: for n = 16, slot 8 is the
    // real bin 8 and slot 11 the imaginary part of bin 3.
    QVERIFY(std::abs(packed[0] - float(expected[0].real() / n)) < tolerance);
    QVERIFY(std::abs(packed[n / 2] - float(expected[n / 2].real() / n)) < tolerance);
    for (int k = 1; k < n / 2; ++k) {
        QVERIFY2(std::abs(packed[k] - float(expected[k].real() / n)) < tolerance, qPrintable(QString::number(k)));
        QVERIFY2(std::abs(packed[n / 2 + k] - float(expected[k].imag() / n)) < tolerance, qPrintable(QString::number(k)));
    }
    // Unpacked, every bin matches, the mirrored half conjugated.
    const TComplexVect bins = unpackRealSpectrum(packed);
    QCOMPARE(bins.size(), n);
    for (int k = 0; k < n; ++k) {
        QVERIFY(std::abs(bins[k].real() - float(expected[k].real() / n)) < tolerance);
        QVERIFY(std::abs(bins[k].imag() - float(expected[k].imag() / n)) < tolerance);
    }
    // The magnitudes of CFFT are the same whatever the sign convention.
    CFFT fft;
    const TFloat32Vect magnitudes = fft.process(signal);
    for (int k = 0; k < n; ++k)
        QVERIFY(std::abs(magnitudes[k] - float(std::abs(expected[k]) / n)) < tolerance);
}

void tst_SignalBlocks::welch_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("segment");
    QTest::addColumn<int>("fftSize");
    // A shorter input: one segment of all of it with its own window.
    QTest::newRow("shorter than a segment") << 12 << 16 << 16;
    QTest::newRow("exactly one segment") << 16 << 16 << 16;
    QTest::newRow("three half-overlapping segments") << 32 << 16 << 16;
    // The hop comes from the segment and not from the transform size, so it stays 8 here.
    QTest::newRow("zero-padded segments") << 32 << 16 << 32;
    QTest::newRow("a partial last segment is left out") << 27 << 16 << 16;
}

void tst_SignalBlocks::welch()
{
    QFETCH(int, length);
    QFETCH(int, segment);
    QFETCH(int, fftSize);
    const TFloat32Vect x = randomSignal(length, 7);
    CPowerSpectrum spectrum(segment, fftSize, 0.5f, true);
    const TFloat32Vect window = blackmanWindow(segment);
    double squares = 0;
    for (float w : window)
        squares += double(w) * w;
    // The norm makes up for the power the window removes. It is checked on its own because the
    // reference below is handed the block's own value and would not show an error in it.
    QVERIFY(std::abs(spectrum.norm() - float(segment / squares)) < 1e-4f);
    compareVectors(spectrum.process(x), referenceWelch(x, segment, fftSize, segment / 2, spectrum.norm()), 1e-5f);
}

void tst_SignalBlocks::welchNormalisationFollowsSegmentLength()
{
    CPowerSpectrum spectrum;
    QCOMPARE(spectrum.segmentLength(), 0);
    spectrum.process(randomSignal(64, 8)); // configures itself: one segment of 64
    QCOMPARE(spectrum.segmentLength(), 64);
    QCOMPARE(spectrum.hop(), 32);
    // The mean square of a Blackman window is about 0.30, which puts the norm near 3.3; a value of
    // 1 would mean no normalisation.
    QVERIFY(spectrum.norm() > 2.5f);
    const TFloat32Vect window = spectrum.window();
    // The segment length is unchanged, so the window must stay the same while the hop drops to a
    // quarter of 64 and the norm to 1.
    spectrum.configure(64, 0, 0.25f);
    QCOMPARE(spectrum.norm(), 1.0f);
    QCOMPARE(spectrum.hop(), 16);
    QCOMPARE(spectrum.window(), window);
}

void tst_SignalBlocks::cepstrumLowBinsAndBand_data()
{
    QTest::addColumn<int>("lowBins");
    QTest::addColumn<int>("divisor");
    QTest::newRow("no low bins") << 0 << 1;
    QTest::newRow("four low bins") << 4 << 1;
    QTest::newRow("band limited") << 2 << 2;
}

void tst_SignalBlocks::cepstrumLowBinsAndBand()
{
    QFETCH(int, lowBins);
    QFETCH(int, divisor);
    const int n = 32;
    TFloat32Vect p(n);
    // The spectrum is mirrored as that of a real signal is. The modulo maps bin 0 onto itself, and
    // the values are at least 1.
    for (int k = 0; k <= n / 2; ++k) {
        p[k] = 1.0f + float(k % 5) + 0.1f * float(k);
        p[(n - k) % n] = p[k];
    }
    // The spectrum as the cepstrum sees it, built by hand.
    QList<double> w(p.begin(), p.end());
    // At least three bins above the low ones set the level. For 4 low bins these are 5, 6 and 7,
    // with 1.5, 2.6 and 3.7, so c = 0.5 · 7.8 / 3 = 1.3.
    const int spread = qMax(3, lowBins / 3);
    double c = 0;
    for (int k = lowBins + 1; k < lowBins + 1 + spread; ++k)
        c += p[k];
    c = 0.5 * c / spread;
    // The low bins fall away towards 0 by a factor of 0.75 per bin, the same on both sides: with 4
    // low bins, bins 4 and 28 get 1.3 and bins 3 and 29 get 0.975. With none, only bin 0 is
    // replaced.
    for (int j = 0; j < lowBins; ++j)
        w[lowBins - j] = w[n - lowBins + j] = c * std::pow(0.75, j);
    w[0] = c * std::pow(0.75, lowBins);
    const int q = n / divisor;
    const int f = q / 2;
    // For a divisor of 2, q is 16 and f is 8. The mean of bins 6 to 9 replaces bins 9 to 23, a
    // range that mirrors onto itself, so the spectrum stays symmetric.
    if (divisor > 1) {
        double g = 0;
        for (int i = f - q / 8; i < f + q / 8; ++i)
            g += w[i];
        g /= 2 * (q / 8);
        for (int i = f + 1; i < n - f; ++i)
            w[i] = g;
    }
    // The floor is a small share of the mean between the low bins and f; added to each bin, it
    // keeps the logarithm finite even where a bin is 0. With 2 low bins and f = 8 the mean runs
    // over the five bins 3 to 7.
    double floorMean = 0;
    for (int i = lowBins + 1; i < f; ++i)
        floorMean += w[i];
    floorMean /= f - lowBins - 1;
    QList<std::complex<double>> logs;
    for (double value : w)
        logs.append(std::log10(value + 1e-3 * floorMean));
    const QList<std::complex<double>> bins = dft(logs);
    TFloat32Vect expected;
    for (const auto &bin : bins)
        expected.append(float(std::norm(bin / double(n))));

    CRealCepstrum cepstrum;
    cepstrum.setLowBins(lowBins);
    // The factor must equal the one used in the hand-built logarithms above.
    cepstrum.setFloorFactor(1e-3f);
    compareVectors(cepstrum.cepstrumOfSpectrum(p, divisor), expected, 1e-5f);
    // The divisor limits the band but does not shorten the transform.
    QCOMPARE(cepstrum.fftSize(), n);
}

void tst_SignalBlocks::melEdges()
{
    const int n = 256;
    const float rate = 16000;
    // The upper edge lies above half the rate, so this bank must come out equal to the one that
    // ends at 8000 Hz.
    CMelFilterBank clamped(n, 8, 100, 30000, rate);
    CMelFilterBank nyquist(n, 8, 100, 8000, rate);
    // Eight overlapping filters need ten edge points, hence nine equal steps on the mel scale.
    // Filter i is centred on point i + 1 and reaches to the points on either side.
    const float step = (hzToMel(8000) - hzToMel(100)) / 9;
    for (int i = 0; i < 8; ++i) {
        const CFilterBank::TFilter &filter = clamped.filters().at(i);
        QCOMPARE(filter.weights, nyquist.filters().at(i).weights);
        const float centre = hzToMel(100) + float(i + 1) * step;
        const float lo = melToHz(centre - step) * n / rate;
        const float hi = melToHz(centre + step) * n / rate;
        // Both limits are rounded up. Weights lie strictly between the edges, so the second limit
        // is one past the last bin that can have one.
        QCOMPARE(filter.firstBin, int(std::ceil(lo)));
        QCOMPARE(filter.lastBin, int(std::ceil(hi)));
        float peak = 0;
        for (int k = 0; k <= n / 2; ++k) {
            const float weight = filter.weights[k];
            peak = qMax(peak, weight);
            if (weight != 0)
                QVERIFY2(k > lo && k < hi, qPrintable(QStringLiteral("filter %1 bin %2").arg(i).arg(k)));
            // Bin 0 has no mirror, as n - 0 would be past the end of the weights.
            if (k >= 1)
                QCOMPARE(filter.weights[n - k], weight);
        }
        // A peak of 0 would mean a filter so narrow that it falls between two bins.
        QVERIFY(peak > 0 && peak <= 1.0f);
    }
    // The filters sum the lower half of the spectrum with their weights.
    TFloat32Vect spectrum(n, 1.0f);
    // On a spectrum of ones each energy is just the sum of that filter's weights.
    const TFloat32Vect energies = clamped.applyFilters(spectrum);
    float firstSum = 0;
    for (int k = 0; k < n / 2; ++k)
        firstSum += clamped.filters().at(0).weights[k];
    QVERIFY(std::abs(energies[0] - firstSum) < 1e-5f);
}

void tst_SignalBlocks::frameOperators_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("length");
    QTest::addColumn<TFloat32Vect>("input");
    QTest::addColumn<TFloat32Vect>("expected");
    // The sum is divided by the full length from the first value on, so the start is damped: 1/3,
    // then 2/3, then 1. The last output is (1 + 1 + 4) / 3 = 2.
    QTest::newRow("smoother of three") << "smoother" << 3 << TFloat32Vect{1, 1, 1, 4} << TFloat32Vect{1.0f / 3, 2.0f / 3, 1, 2};
    // The result is the sum of the values weighted -2, -1, 0, 1, 2 from oldest to newest, over 10.
    // While the history fills, values take their places from the oldest on: after 0, 1, 2 it is
    // (-1 · 1 + 0 · 2) / 10 = -0.1. Once full, the ramp gives its slope of 1.
    QTest::newRow("differencer of width five on a ramp")
        << "differencer" << 5 << TFloat32Vect{0, 1, 2, 3, 4, 5} << TFloat32Vect{0, -0.1f, -0.1f, 0.2f, 1, 1};
    // Width one is the plain difference from the previous value, with 0 before the first.
    QTest::newRow("differencer of width one") << "differencer" << 1 << TFloat32Vect{2, 5, 4} << TFloat32Vect{2, 3, -1};
    QTest::newRow("delay line of two") << "delay" << 2 << TFloat32Vect{7, 8, 9, 10} << TFloat32Vect{0, 0, 7, 8};
}

void tst_SignalBlocks::frameOperators()
{
    QFETCH(QString, kind);
    QFETCH(int, length);
    QFETCH(TFloat32Vect, input);
    QFETCH(TFloat32Vect, expected);
    // The base class itself serves as the delay line, so it is the fallback for the third kind.
    std::unique_ptr<CVectOperator> op;
    if (kind == QLatin1String("smoother"))
        op = std::make_unique<CVectSmoother>(length, 1);
    else if (kind == QLatin1String("differencer"))
        op = std::make_unique<CVectDifferencer>(length, 1);
    else
        op = std::make_unique<CVectOperator>(length, 1);
    TFloat32Vect outputs;
    for (float x : input) {
        op->processValue(x);
        outputs.append(op->value());
    }
    compareVectors(outputs, expected, 1e-6f);
    // Each row feeds at least as many values as its operator's length.
    QVERIFY(op->isFull());
    // A reset starts from an empty history again.
    op->reset();
    QVERIFY(!op->isFull());
    op->processValue(input.constFirst());
    // A value left over would show here: the differencer of width one would give 2 - 4 = -2 and
    // not 2.
    QCOMPARE(op->value(), expected.constFirst());
}

void tst_SignalBlocks::helpersAtTheirEdges()
{
    const TFloat32Vect v{3, -5, 2};
    // The range is half open, so 0 to 2 averages 3 and -5 to -1. Empty, reversed and out-of-bounds
    // ranges give 0.
    QCOMPARE(rangeMean(v, 1, 1), 0.0f);
    QCOMPARE(rangeMean(v, 2, 1), 0.0f);
    QCOMPARE(rangeMean(v, -1, 2), 0.0f);
    QCOMPARE(rangeMean(v, 1, 4), 0.0f);
    QCOMPARE(rangeMean(v, 0, 2), -1.0f);
    QCOMPARE(rangeSum(v, -3, 9), 0.0f);
    // The extremes of an empty vector are the opposite limits of float, so any ordinary value
    // compared with them takes over.
    QCOMPARE(vectorMin(TFloat32Vect()), std::numeric_limits<float>::max());
    QCOMPARE(vectorMax(TFloat32Vect()), -std::numeric_limits<float>::max());
    QCOMPARE(vectorMaxAbs(v), 5.0f);
    QCOMPARE(vectorMean(TFloat32Vect()), 0.0f);
    // An octave is 12 notes and doubles the frequency, so 69 at 440 Hz puts 81 at 880 Hz.
    QVERIFY(std::abs(hzToMidi(440) - 69) < 1e-5f);
    QVERIFY(std::abs(midiToHz(81) - 880) < 1e-3f);
    const TFloat32Vect window = blackmanWindow(5);
    QVERIFY(std::abs(window[0]) < 1e-6f);
    QVERIFY(std::abs(window[2] - 1) < 1e-6f);
    QVERIFY(std::abs(window[1] - window[3]) < 1e-7f);
    // Consecutive blocks difference seamlessly through the carry.
    TFloat32Vect first{1, 3};
    TFloat32Vect second{6, 10};
    // The carry is the sample before the block: 1 - 0.5 and 3 - 1 leave a carry of 3, then 6 - 3
    // and 10 - 6 leave 10. The vectors are overwritten, yet each difference uses the original
    // samples.
    float carry = 0.5f;
    firstDifference(first, carry);
    firstDifference(second, carry);
    QCOMPARE(first, TFloat32Vect({0.5f, 2}));
    QCOMPARE(second, TFloat32Vect({3, 4}));
    QCOMPARE(carry, 10.0f);
}

void tst_SignalBlocks::bandPassKeepsTheBandAndJoinsCalls()
{
    const int rate = 8000;
    const int length = 2048;
    TFloat32Vect inBand(length);
    TFloat32Vect outOfBand(length);
    for (int i = 0; i < length; ++i) {
        inBand[i] = float(std::sin(2 * std::numbers::pi * 500 * i / rate));
        outOfBand[i] = float(std::sin(2 * std::numbers::pi * 2000 * i / rate));
    }
    TFloat32Vect mixed(length);
    for (int i = 0; i < length; ++i)
        mixed[i] = inBand[i] + outOfBand[i];
    CFFTFilter filter(512);
    filter.setBandPass(300, 800, rate);
    // A bin is 8000 / 512 = 15.625 Hz wide. The lower edge, 19.2 bins, is rounded down and the
    // upper, 51.2, up to 52, so the whole band passes. The tones sit at bins 32 and 128, one
    // inside and one outside.
    QCOMPARE(filter.firstPassBin(), 19);
    QCOMPARE(filter.endPassBin(), 53); // one past ceil(512·800/8000)
    const TFloat32Vect whole = filter.process(mixed);
    // Away from the start the 500 Hz tone comes through alone.
    float error = 0;
    // The first 512 samples hold the filter's start-up and are left out, as are the last 256.
    for (int i = 512; i < length - 256; ++i)
        error = qMax(error, std::abs(whole[i] - inBand[i]));
    QVERIFY2(error < 0.1f, qPrintable(QString::number(error)));
    // Two calls with the tail carried give what one call over both halves gives.
    filter.reset();
    // Without the reset above, the tail of the first run would be added to the start of this one.
    TFloat32Vect joined = filter.process(mixed.first(1024));
    joined += filter.process(mixed.sliced(1024));
    compareVectors(joined, whole, 1e-5f);
}

void tst_SignalBlocks::dctInverts()
{
    const TFloat32Vect x = randomSignal(30, 9);
    CDCT forward(1, true);
    CDCT inverse(0, false);
    const TFloat32Vect coefficients = forward.process(x);
    // Equal energy on both sides catches a scale error that the forward and inverse transforms
    // would cancel between them in the round trip.
    double energyIn = 0;
    double energyOut = 0;
    for (int i = 0; i < 30; ++i) {
        energyIn += double(x[i]) * x[i];
        energyOut += double(coefficients[i]) * coefficients[i];
    }
    QVERIFY(std::abs(energyIn - energyOut) < 1e-4); // orthonormal
    compareVectors(inverse.process(coefficients), x, 1e-5f);
}

QTEST_GUILESS_MAIN(tst_SignalBlocks)
#include "tst_signal_blocks.moc"
