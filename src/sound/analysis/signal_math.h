#pragma once

#include "sound/wave/wave_mono.h"

// Numeric helpers of the analysis blocks: pitch conversions, the Blackman window and
// statistics over float vectors.

float hzToMidi(float hz);
float midiToHz(float midi);

// Symmetric window of n points (n >= 2), computed in double precision.
TFloat32Vect blackmanWindow(int n);

float vectorMax(const TFloat32Vect &v);
float vectorMin(const TFloat32Vect &v);
float vectorMaxAbs(const TFloat32Vect &v);
float vectorMean(const TFloat32Vect &v);
// Mean of v[a..b); 0 when a < 0, a >= b or b > size.
float rangeMean(const TFloat32Vect &v, int a, int b);
// Sum of v[max(a,0) .. min(b,size)).
float rangeSum(const TFloat32Vect &v, int a, int b);
// In place: each value becomes its difference from the one before; carry holds the value
// before the first and receives the last input value, so consecutive blocks join seamlessly.
void firstDifference(TFloat32Vect &v, float &carry);
