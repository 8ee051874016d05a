#pragma once

#include "sound/wave/wave_mono.h"

#include <complex>

// Radix-2 transforms of single-precision data. Sign +1 computes
// X[k] = sum of x[j]·e^(+2πi·jk/n), the forward direction of these blocks; sign -1 is the
// inverse. Lengths are powers of two; a vector's transform length is the largest power of
// two that fits in it. Twiddles and bit-reversal swaps come from tables built once per
// length on first use and shared by all threads; after that the transforms allocate
// nothing.

using TComplex = std::complex<float>;
using TComplexVect = QList<TComplex>;

void bitReverse(float *data, int n);
// Unscaled, in place, on 2^m complex values held as real and imaginary arrays.
void complexFft(float *re, float *im, int m, int sign);
// Unscaled transform of 2^m real values, in place. Packed result: data[0] = X[0],
// data[n/2] = X[n/2], data[k] = Re X[k] and data[n/2+k] = Im X[k] for 0 < k < n/2.
void realFft(float *data, int m);
// complexFft over the vectors' length, then both arrays × 1/n unless sign is -1.
void scaledComplexFft(TFloat32Vect &re, TFloat32Vect &im, int sign);
// realFft over the vector's length, then × 1/n.
void scaledRealFft(TFloat32Vect &data);
// Adds |X[k]|² of every bin k < n of a packed spectrum of n values to power[k]; the upper
// half mirrors the lower, as the transform of a real signal does.
void addPackedPower(const float *packed, int n, float *power);
TComplexVect unpackRealSpectrum(const TFloat32Vect &packed);
void unpackRealSpectrum(const TFloat32Vect &packed, TComplexVect &bins);
TFloat32Vect power(const TFloat32Vect &re, const TFloat32Vect &im);
// The integer part of log2(n), 0 for n < 1.
int floorLog2(qsizetype n);
