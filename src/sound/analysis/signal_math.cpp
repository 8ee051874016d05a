/*
 * Stateless helpers; the only thing carried between calls is the carry value that the caller of
 * firstDifference keeps.
 */
#include "sound/analysis/signal_math.h"

#include <cmath>
#include <limits>
#include <numbers>

float hzToMidi(float hz)
{
    // Twelve steps per octave around 440 Hz = 69, so 880 Hz gives 81; fractions are kept, and 0 Hz
    // gives minus infinity.
    return 12.0f * std::log2(hz / 440.0f) + 69.0f;
}

float midiToHz(float midi)
{
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

TFloat32Vect blackmanWindow(int n)
{
    TFloat32Vect window(qMax(n, 0));
    // One point would make the divisor n - 1 zero, so it gets weight 1; n <= 0 gives an empty
    // window.
    if (n < 2) {
        window.fill(1.0f);
        return window;
    }
    const double step = 2.0 * std::numbers::pi / (n - 1);
    for (int i = 0; i < n; ++i)
        window[i] = float(0.42 - 0.5 * std::cos(step * i) + 0.08 * std::cos(2.0 * step * i));
    return window;
}

float vectorMax(const TFloat32Vect &v)
{
    // An empty vector returns this start value, the lowest float.
    float result = -std::numeric_limits<float>::max();
    for (float x : v)
        result = std::max(result, x);
    return result;
}

float vectorMin(const TFloat32Vect &v)
{
    float result = std::numeric_limits<float>::max();
    for (float x : v)
        result = std::min(result, x);
    return result;
}

float vectorMaxAbs(const TFloat32Vect &v)
{
    float result = 0;
    for (float x : v)
        result = std::max(result, std::abs(x));
    return result;
}

float vectorMean(const TFloat32Vect &v)
{
    return v.isEmpty() ? 0.0f : rangeSum(v, 0, int(v.size())) / float(v.size());
}

float rangeMean(const TFloat32Vect &v, int a, int b)
{
    // Rejects a range that rangeSum would clip: for four values, [2, 6) has mean 0 here, while
    // rangeSum adds the last two.
    if (a < 0 || a >= b || b > v.size())
        return 0.0f;
    return rangeSum(v, a, b) / float(b - a);
}

float rangeSum(const TFloat32Vect &v, int a, int b)
{
    const float *data = v.constData();
    float sum = 0;
    for (qsizetype i = qMax(a, 0), end = qMin<qsizetype>(b, v.size()); i < end; ++i)
        sum += data[i];
    return sum;
}

void firstDifference(TFloat32Vect &v, float &carry)
{
    // With carry 1, {3, 5, 4} becomes {2, 2, -1} and carry ends as 4; an empty block leaves carry
    // alone.
    float *data = v.data();
    float previous = carry;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const float x = data[i];
        data[i] = x - previous;
        previous = x;
    }
    carry = previous;
}
