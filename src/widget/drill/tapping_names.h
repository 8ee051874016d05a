#pragma once

#include "widget/drill/tapping.h"

#include <QtCore/QString>

#include <array>

namespace Tapping {

// How many taps of each result an answer holds, indexed by TapResult, for the tap legend
// under a tapping score. With highlight names the same slots count the outcome of comparing
// highlighted bars or notes (1 correct, 3 missed, 6 extra) and take the highlight names.
struct TapCounts
{
    std::array<int, TapResultMax + 1> counts{};
    bool highlightNames = false;

    int count(TapResult result) const { return counts.at(result); }
    friend bool operator==(const TapCounts &a, const TapCounts &b) = default;
};

// The translated name of a tap result, or with highlight its highlight name; empty where
// the table has none and for a value outside the results.
QString tapResultName(int result, bool highlight);

} // namespace Tapping
