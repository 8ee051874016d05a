#include "sound/analysis/fft.h"

#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// What a transform of 2^m values needs besides the data, built once per length on first
// use and then shared, read-only, by every thread. Each twiddle is the single-precision
// sine and cosine of the angle the butterfly states, π·d/h, so the tables give, to the
// bit, what computing each twiddle in its butterfly would.
struct TFftTables
{
    // e^(+iπ·d/h) for the stage of half-span h at [h - 1 + d], h = 1, 2, 4, ..., n/2, so
    // that each stage reads its twiddles in order. The inverse negates the sines: the
    // sine is odd, in single precision too.
    std::vector<float> cosines;
    std::vector<float> sines;
    // e^(+2πik/n) of the packed real transform's last step at [k - 1], k = 1..n/4.
    std::vector<float> realCosines;
    std::vector<float> realSines;
    // The index pairs (i < j) that bit reversal swaps.
    std::vector<std::pair<int, int>> swaps;
};

constexpr int MaxLog2 = 30;

std::unique_ptr<TFftTables> buildTables(int m)
{
    auto tables = std::make_unique<TFftTables>();
    const int n = 1 << m;
    const float pi = std::numbers::pi_v<float>;
    tables->cosines.resize(qMax(n - 1, 0));
    tables->sines.resize(qMax(n - 1, 0));
    for (int half = 1; half < n; half <<= 1) {
        for (int d = 0; d < half; ++d) {
            const float theta = pi * float(d) / float(half);
            ::sincosf(theta, &tables->sines[half - 1 + d], &tables->cosines[half - 1 + d]);
        }
    }
    for (int k = 1; k <= n / 4; ++k) {
        const float theta = 2.0f * pi * float(k) / float(n);
        tables->realCosines.push_back(std::cos(theta));
        tables->realSines.push_back(std::sin(theta));
    }
    for (int i = 1, j = 0; i < n; ++i) {
        int bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j |= bit;
        if (i < j)
            tables->swaps.emplace_back(i, j);
    }
    return tables;
}

const TFftTables &fftTables(int m)
{
    static std::array<std::once_flag, MaxLog2 + 1> built;
    static std::array<std::unique_ptr<TFftTables>, MaxLog2 + 1> tables;
    std::call_once(built[m], [m] { tables[m] = buildTables(m); });
    return *tables[m];
}

void permute(float *data, const TFftTables &tables)
{
    for (const auto &[i, j] : tables.swaps)
        std::swap(data[i], data[j]);
}

// One run of butterflies of a stage: the lower and upper halves of a block and their
// twiddles, each contiguous, so that the compiler can use vector instructions.
template<bool Inverse>
void butterflyRun(float *__restrict r0, float *__restrict i0, float *__restrict r1, float *__restrict i1,
                  const float *__restrict wrs, const float *__restrict wis, int half)
{
    for (int d = 0; d < half; ++d) {
        const float wr = wrs[d];
        const float wi = Inverse ? -wis[d] : wis[d];
        const float tr = wr * r1[d] - wi * i1[d];
        const float ti = wr * i1[d] + wi * r1[d];
        r1[d] = r0[d] - tr;
        i1[d] = i0[d] - ti;
        r0[d] += tr;
        i0[d] += ti;
    }
}

template<bool Inverse>
void butterflies(float *re, float *im, int m, const TFftTables &tables)
{
    const int n = 1 << m;
    // Half-span 1: the twiddle is 1.
    for (int k = 0; k + 1 < n; k += 2) {
        const float tr = re[k + 1];
        const float ti = im[k + 1];
        re[k + 1] = re[k] - tr;
        im[k + 1] = im[k] - ti;
        re[k] += tr;
        im[k] += ti;
    }
    for (int half = 2; half < n; half <<= 1) {
        const float *wrs = tables.cosines.data() + half - 1;
        const float *wis = tables.sines.data() + half - 1;
        for (int block = 0; block < n; block += 2 * half)
            butterflyRun<Inverse>(re + block, im + block, re + block + half, im + block + half, wrs, wis, half);
    }
}

void butterflies(float *re, float *im, int m, int sign, const TFftTables &tables)
{
    if (sign < 0)
        butterflies<true>(re, im, m, tables);
    else
        butterflies<false>(re, im, m, tables);
}

} // namespace

void bitReverse(float *data, int n)
{
    if (n > 0 && (n & (n - 1)) == 0) {
        permute(data, fftTables(floorLog2(n)));
        return;
    }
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
    if (m < 0 || m > MaxLog2)
        return;
    const TFftTables &tables = fftTables(m);
    permute(re, tables);
    permute(im, tables);
    butterflies(re, im, m, sign, tables);
}

void realFft(float *data, int m)
{
    if (m < 1 || m > MaxLog2)
        return;
    const int n = 1 << m;
    const int half = n / 2;
    // Bit reversal of all n values puts the even samples, bit-reversed, in the first half
    // and the odd ones in the second: the transform of half the length takes them as real
    // and imaginary parts straight away, its own reversal already done.
    permute(data, fftTables(m));
    float *zr = data;
    float *zi = data + half;
    butterflies(zr, zi, m - 1, 1, fftTables(m - 1));
    // Even and odd spectra from Z[k] and Z[n/2-k]: E = (Z[k] + conj Z[n/2-k])/2,
    // O = (Z[k] - conj Z[n/2-k])/(2i); X[k] = E + w·O, X[n/2-k] = conj E - conj(w·O).
    const TFftTables &tables = fftTables(m);
    const float *cosines = tables.realCosines.data();
    const float *sines = tables.realSines.data();
    for (int k = 1; k <= n / 4; ++k) {
        const float ar = zr[k];
        const float ai = zi[k];
        const float br = zr[half - k];
        const float bi = zi[half - k];
        const float er = (ar + br) * 0.5f;
        const float ei = (ai - bi) * 0.5f;
        const float orr = (ai + bi) * 0.5f;
        const float oi = -((ar - br) * 0.5f);
        const float wr = cosines[k - 1];
        const float wi = sines[k - 1];
        const float pr = wr * orr - wi * oi;
        const float pi = wr * oi + wi * orr;
        zr[k] = er + pr;
        zi[k] = ei + pi;
        zr[half - k] = er - pr;
        zi[half - k] = -ei + pi;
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

void addPackedPower(const float *packed, int n, float *power)
{
    if (n < 2) {
        if (n == 1)
            power[0] += packed[0] * packed[0];
        return;
    }
    const int half = n / 2;
    power[0] += packed[0] * packed[0];
    power[half] += packed[half] * packed[half];
    for (int k = 1; k < half; ++k) {
        const float p = packed[k] * packed[k] + packed[half + k] * packed[half + k];
        power[k] += p;
        power[n - k] += p;
    }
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
