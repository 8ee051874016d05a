#include "sound/analysis/fft.h"

#include <cmath>
#include <numbers>
#include <utility>

void bitReverse(float *data, int n)
{
    for (int i = 1, j = 0; i < n; ++i) {
        int bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j |= bit;
        if (i < j)
            std::swap(data[i], data[j]);
    }
}

void complexFft(float *re, float *im, int m, int sign)
{
    const int n = 1 << m;
    bitReverse(re, n);
    bitReverse(im, n);
    const float pi = std::numbers::pi_v<float>;
    for (int span = 2; span <= n; span <<= 1) {
        const int half = span / 2;
        for (int d = 0; d < half; ++d) {
            const float theta = float(sign) * pi * float(d) / float(half);
            float wi;
            float wr;
            ::sincosf(theta, &wi, &wr); // the single-precision sine and cosine in one call

            for (int k = d; k < n; k += span) {
                const int k2 = k + half;
                const float tr = wr * re[k2] - wi * im[k2];
                const float ti = wr * im[k2] + wi * re[k2];
                re[k2] = re[k] - tr;
                im[k2] = im[k] - ti;
                re[k] += tr;
                im[k] += ti;
            }
        }
    }
}

void realFft(float *data, int m)
{
    const int n = 1 << m;
    if (n < 2)
        return;
    const int half = n / 2;
    // Even samples into the first half, odd ones into the second: one complex transform
    // of half the length does the work.
    bitReverse(data, n);
    bitReverse(data, half);
    bitReverse(data + half, half);
    float *zr = data;
    float *zi = data + half;
    complexFft(zr, zi, m - 1, 1);
    const float pi = std::numbers::pi_v<float>;
    for (int k = 1; k <= n / 4; ++k) {
        const TComplex z(zr[k], zi[k]);
        const TComplex zMirror = std::conj(TComplex(zr[half - k], zi[half - k]));
        const TComplex even = (z + zMirror) * 0.5f;
        const TComplex odd = (z - zMirror) / TComplex(0.0f, 2.0f);
        const float theta = 2.0f * pi * float(k) / float(n);
        const TComplex wo = TComplex(std::cos(theta), std::sin(theta)) * odd;
        const TComplex low = even + wo;
        const TComplex high = std::conj(even) - std::conj(wo);
        zr[k] = low.real();
        zi[k] = low.imag();
        zr[half - k] = high.real();
        zi[half - k] = high.imag();
    }
    const float z0r = zr[0];
    const float z0i = zi[0];
    data[0] = z0r + z0i;
    data[half] = z0r - z0i;
}

int floorLog2(qsizetype n)
{
    int m = 0;
    while ((qsizetype(2) << m) <= n)
        ++m;
    return n < 1 ? 0 : m;
}

void scaledComplexFft(TFloat32Vect &re, TFloat32Vect &im, int sign)
{
    if (re.isEmpty() || im.size() < re.size())
        return;
    const int m = floorLog2(re.size());
    const int n = 1 << m;
    float *r = re.data();
    float *i = im.data();
    complexFft(r, i, m, sign);
    if (sign == -1)
        return;
    const float scale = 1.0f / float(n);
    for (int k = 0; k < n; ++k) {
        r[k] *= scale;
        i[k] *= scale;
    }
}

void scaledRealFft(TFloat32Vect &data)
{
    if (data.isEmpty())
        return;
    const int m = floorLog2(data.size());
    const int n = 1 << m;
    float *d = data.data();
    realFft(d, m);
    const float scale = 1.0f / float(n);
    for (int k = 0; k < n; ++k)
        d[k] *= scale;
}

void unpackRealSpectrum(const TFloat32Vect &packed, TComplexVect &bins)
{
    const int n = int(packed.size());
    bins.resize(n);
    if (n == 0)
        return;
    const float *d = packed.constData();
    TComplex *b = bins.data();
    const int half = n / 2;
    b[0] = TComplex(d[0], 0.0f);
    for (int k = 1; k < half; ++k) {
        b[k] = TComplex(d[k], d[half + k]);
        b[n - k] = TComplex(d[k], -d[half + k]);
    }
    if (half > 0)
        b[half] = TComplex(d[half], 0.0f);
}

TComplexVect unpackRealSpectrum(const TFloat32Vect &packed)
{
    TComplexVect bins;
    unpackRealSpectrum(packed, bins);
    return bins;
}

TFloat32Vect power(const TFloat32Vect &re, const TFloat32Vect &im)
{
    TFloat32Vect result(re.size());
    for (qsizetype k = 0; k < re.size(); ++k) {
        const float y = k < im.size() ? im.at(k) : 0.0f;
        result[k] = re.at(k) * re.at(k) + y * y;
    }
    return result;
}
