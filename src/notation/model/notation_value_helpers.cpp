/*
 * Stateless sign, flag, midpoint and zoom arithmetic; the zoom searches rely on zoomSteps staying
 * in ascending order.
 */
#include "notation/model/notation_value_helpers.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int, 17> zoomSteps = {25, 28, 32, 37, 43, 50, 58, 67, 77, 88, 100, 110, 130, 160, 200, 250, 310};

} // namespace

int compareSign(int c)
{
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void flagSet(int &flags, int bits, bool on)
{
    if (on)
        flags |= bits;
    else
        flags &= ~bits;
}

bool flagTest(int flags, int bits)
{
    return (flags & bits) != 0;
}

int midValue(int a, int b)
{
    const int smaller = std::min(a, b);
    const int larger = std::max(a, b);
    // Halving the difference rounds down for negatives too: -5 and -2 give -4, where (a + b) / 2
    // would give -3.
    return smaller + (larger - smaller) / 2;
}

bool otherFlag(bool b)
{
    return !b;
}

int zoomStepIn(int percent)
{
    for (int step : zoomSteps) {
        // Strictly greater, so 100 moves on to 110 instead of staying put.
        if (step > percent)
            return step;
    }
    return zoomSteps.back();
}

int zoomStepOut(int percent)
{
    for (auto it = zoomSteps.rbegin(); it != zoomSteps.rend(); ++it) {
        // Searching from the top, 105 meets 100 first and 100 itself moves to 88.
        if (*it < percent)
            return *it;
    }
    return zoomSteps.front();
}
