#include "core/scaled_value.h"

#include <cmath>

namespace {

constexpr int Unlimited = -1;
// Below the step of a four-decimal factor times a whole value, above double rounding.
constexpr double WholeTolerance = 1e-9;

} // namespace

int ceilScaled(int value, float factor)
{
    if (value == Unlimited)
        return Unlimited;
    const double entered = std::round(double(factor) * 10000.0) / 10000.0;
    return int(std::ceil(double(value) * entered - WholeTolerance));
}
