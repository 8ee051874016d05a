#pragma once

#include "widget/drill/tap_count.h"
#include "widget/drill/tapping.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>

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
    void clear();
    void add(const TapCounts &other);
    // Every result but on time (and unknown).
    int errorCount() const;
    // The summary lines of feedback: one per result that occurred, on time first and
    // missed last, each after the first set off by three spaces.
    QList<TapCount> toTapCounts() const;
    void appendTapCount(QList<TapCount> &list, bool first, TapResult result) const;

    friend bool operator==(const TapCounts &a, const TapCounts &b) = default;
};

// The translated name of a tap result, or with highlight its highlight name; empty where
// the table has none and for a value outside the results.
QString tapResultName(int result, bool highlight);

// The skin colours of the tap results, read on first use; the notation draws its tap
// marks and legend with them. Invalid outside the results.
QColor tapResultColor(int result);
// The colour of a tap that was not matched (Tap_Unknown).
QColor defaultTapColor();
// The colours of compared highlights by slot (1 correct, 3 missed, 6 extra); invalid for
// every other slot.
QColor highlightResultColor(int slot);

// The ticks a tap may be off and still count as on time; 0 for an unknown accuracy.
int accuracyTicks(int accuracy, int shortestNoteTicks);

} // namespace Tapping
