/*
 * Gives tap results their names and colours, turns accuracies into ticks, and sums results into
 * summary lines. Colours are read from the skin through static caches, while names are translated
 * anew at each call. TapCounts holds one count per result, indexed by TapResult, and words its
 * lines through the same tapResultName that TapItem uses.
 */
#include "widget/drill/tapping_names.h"

#include "widget/drill/tap_item.h"
#include "widget/skin/skinning.h"

#include <QtCore/QCoreApplication>

namespace Tapping {

namespace {

// Fills the caller's static slot through the reference. Once valid, a colour is kept for the rest
// of the run and the skin is not asked again.
QColor cachedSkinColor(QColor &cache, int role)
{
    // Read again until the skin gives a valid colour: before a skin is loaded it has none.
    if (!cache.isValid())
        cache = TSkinning::color(role);
    return cache;
}

// The tap results 1 (on time) to 6 (extra) take the skin colours from this role on, one a
// result; an unknown result (0) takes the role after them.
constexpr int tapResultFirstRole = 18;
constexpr int tapResultUnknownRole = 24;

} // namespace

QString tapResultName(int result, bool highlight)
{
    // Empty entries have no name in that table.
    static const char *const tapNames[TapResultMax + 1] = {
        "",
        QT_TRANSLATE_NOOP("Tapping::TapItem", "In time"),
        QT_TRANSLATE_NOOP("Tapping::TapItem", "Wrong side"),
        QT_TRANSLATE_NOOP("Tapping::TapItem", "Early"),
        QT_TRANSLATE_NOOP("Tapping::TapItem", "Late"),
        QT_TRANSLATE_NOOP("Tapping::TapItem", "Missed"),
        QT_TRANSLATE_NOOP("Tapping::TapItem", "Extra"),
    };
    // Only slots 1, 3 and 6 are named here, the same ones that highlightResultColor has colours
    // for. Slot 3 reads "Missed" in this table but "Early" in the other.
    static const char *const highlightNames[TapResultMax + 1] = {
        "", QT_TRANSLATE_NOOP("Tapping::TapItem", "Correct"), "", QT_TRANSLATE_NOOP("Tapping::TapItem", "Missed"),
        "", "",
        QT_TRANSLATE_NOOP("Tapping::TapItem", "Extra"),
    };
    if (result < 0 || result > TapResultMax)
        return QString();
    const char *name = highlight ? highlightNames[result] : tapNames[result];
    return *name ? QCoreApplication::translate("Tapping::TapItem", name) : QString();
}

QColor tapResultColor(int result)
{
    static std::array<QColor, TapResultMax + 1> cache;
    if (result < 0 || result > TapResultMax)
        return QColor();
    // On time (1) gives role 18 and extra (6) gives 23; unknown (0) would fall on 17 by that sum,
    // so it is chosen separately.
    return cachedSkinColor(cache[result], result == Tap_Unknown ? tapResultUnknownRole : tapResultFirstRole + result - 1);
}

QColor defaultTapColor()
{
    return tapResultColor(Tap_Unknown);
}

QColor highlightResultColor(int slot)
{
    static std::array<QColor, 3> cache;
    switch (slot) {
    case Tap_OnTime:
        return cachedSkinColor(cache[0], 25);
    case Tap_Early:
        return cachedSkinColor(cache[1], 26);
    case Tap_Extra:
        return cachedSkinColor(cache[2], 27);
    default:
        return QColor();
    }
}

// At 256 ticks to the quarter note a demisemiquaver is 32, and a dot adds half: 48. Half the
// shortest note is a whole-number division, so 85 gives 42. An unknown accuracy gives 0.
int accuracyTicks(int accuracy, int shortestNoteTicks)
{
    switch (accuracy) {
    case accuracyDemi:
        return 32;
    case accuracyDottedDemi:
        return 48;
    case accuracySemi:
        return 64;
    case accuracyDottedSemi:
        return 96;
    case accuracyQuaver:
        return 128;
    case accuracyHalfSmallest:
        return shortestNoteTicks / 2;
    default:
        return 0;
    }
}

void TapCounts::clear()
{
    counts.fill(0);
    // The choice of names is reset as well, so it has to be set after clearing, not before.
    highlightNames = false;
}

void TapCounts::add(const TapCounts &other)
{
    // Adds the counts only; this object keeps its own highlightNames.
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] += other.counts[i];
}

int TapCounts::errorCount() const
{
    // Leaves out the on-time and the unknown taps.
    return counts[Tap_WrongSide] + counts[Tap_Early] + counts[Tap_Late] + counts[Tap_Missed] + counts[Tap_Extra];
}

QList<TapCount> TapCounts::toTapCounts() const
{
    // The order of the legend under a tapping score: the drawn marks, then the missed line.
    static const TapResult order[] = {Tap_OnTime, Tap_WrongSide, Tap_Early, Tap_Late, Tap_Extra, Tap_Missed};
    QList<TapCount> list;
    for (const TapResult result : order) {
        // A result that did not occur gets no line, and unknown taps are never listed because the
        // order above lacks them.
        if (counts[result] >= 1)
            appendTapCount(list, list.isEmpty(), result);
    }
    return list;
}

void TapCounts::appendTapCount(QList<TapCount> &list, bool first, TapResult result) const
{
    TapCount entry;
    entry.result = result;
    entry.text = QStringLiteral("%1: %2 ").arg(tapResultName(result, highlightNames)).arg(counts.at(result));
    // With 5 on time and 3 early the entries are "In time: 5 " and "   Early: 3 ".
    if (!first)
        entry.text.prepend(QStringLiteral("   "));
    list.append(entry);
}

QString TapItem::resultText() const
{
    return tapResultName(result, false);
}

QColor TapItem::resultColor() const
{
    return tapResultColor(result);
}

} // namespace Tapping
