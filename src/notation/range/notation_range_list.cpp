/*
 * Keeps phrase marks attached to their notes while bars and parts change, and works out where they
 * are drawn. The editing operations only rewrite part indexes, bar indexes and offsets; whether a
 * range still lands on real columns is settled by rangeGeometry. rangesLayout calls it for each
 * range, removes those that fail and reserves height for the rest, so it needs columns that are
 * already built. Clearing a bar also reads columns and the owner's current bar order, which makes
 * its timing against the score's own change matter.
 */
#include "notation/range/notation_range_list.h"

#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_logging.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/system/notation_system.h"

#include <algorithm>

namespace Notation {

namespace {

// Ticks from the start of the part to (bar, offset), summed over the filled lengths of
// the measures before the bar; -1 when the part has no such bar.
qint64 partPosition(const TNotationPart &part, int bar, int offset)
{
    if (bar < 0 || bar >= part.MeasureCount())
        return -1;
    // With measures filled to 96 and 72 ticks, bar 2 at offset 24 lies at 192.
    qint64 position = offset;
    for (int i = 0; i < bar; ++i)
        position += part.MeasureAt(i)->FilledLength();
    return position;
}

// The offset of the column that holds the measure's last note: the last column before the
// voices' end. Columns are read in any order (layout sorts them later); -1 without one.
int lastColumnOffset(const TNotationPart &part, int measureIndex)
{
    if (measureIndex < 0 || measureIndex >= part.MeasureCount())
        return -1;
    const TNotationMeasure *measure = part.MeasureAt(measureIndex);
    const int end = measure->VoicesEndOffset();
    int best = -1;
    for (int i = 0; i < measure->divisions.Count(); ++i) {
        const int offset = measure->divisions.EventDivision(i)->offset;
        // A column at the voices' end or later holds no note to attach to: with columns at 0, 48
        // and 96 and an end of 96, the result is 48.
        if (offset < end && offset > best)
            best = offset;
    }
    return best;
}

// The offset of the column that covers the start of the measure (columns start at 0 or
// later, so only one at 0 does); -1 without one.
int firstColumnOffset(const TNotationPart &part, int measureIndex)
{
    if (measureIndex < 0 || measureIndex >= part.MeasureCount())
        return -1;
    const TNotationMeasure *measure = part.MeasureAt(measureIndex);
    for (int i = 0; i < measure->divisions.Count(); ++i) {
        if (measure->divisions.EventDivision(i)->offset <= 0)
            return measure->divisions.EventDivision(i)->offset;
    }
    return -1;
}

// Where a column's notes hand over to the next: the next column of the measure, or the
// end of the voices after the last one.
qint64 columnEnd(const TNotationMeasure &measure, const TNotationEventDivision &column)
{
    // The scan looks for the smallest later offset and does not rely on order. With columns at 0,
    // 48 and 96, the one at 48 ends at 96, and the one at 96 ends with the voices.
    qint64 end = -1;
    for (int i = 0; i < measure.divisions.Count(); ++i) {
        const int offset = measure.divisions.EventDivision(i)->offset;
        if (offset > column.offset && (end < 0 || offset < end))
            end = offset;
    }
    return end >= 0 ? end : measure.VoicesEndOffset();
}

// The slur anchor of a column: the outermost point of its events on the side, in the
// measure's coordinates.
TNotationPoint divisionAnchor(const TNotationEventDivision &division, bool above, bool tight)
{
    QList<TNotationEvent *> events;
    events.reserve(division.Count());
    for (int i = 0; i < division.Count(); ++i)
        events.append(division.Event(i));
    return eventsAnchorPoint(events, above, tight, division.x, division.y);
}

} // namespace

RangeList::RangeList(TNotationScore *owner)
    : owner(owner)
{
}

RangeList &RangeList::operator=(const RangeList &other)
{
    // The indexes are taken over unchanged, so ranges that do not fit this list's owner stay until
    // the next layout drops them.
    ranges = other.ranges;
    return *this;
}

// On false, geometry may be partly filled and must not be used. Without an owner the answer is
// always false, so a layout of an ownerless list empties it.
bool RangeList::rangeGeometry(const Range &range, RangeGeometry &geometry) const
{
    geometry = RangeGeometry();
    if (!owner || range.partIndex < 0 || range.partIndex >= owner->PartCount())
        return false;
    TNotationPart *part = owner->Part(range.partIndex);
    const int bars = std::min(part->MeasureCount(), owner->BarCount());
    if (range.startBar < 0 || range.startBar >= bars || range.endBar < 0 || range.endBar >= bars)
        return false;
    if (range.startOffset < 0 || range.endOffset < 0)
        return false;
    // Within one bar the end must come strictly after the start.
    if (range.startBar == range.endBar && range.startOffset >= range.endOffset)
        return false;

    geometry.part = part;
    geometry.startBar = owner->BarAt(range.startBar);
    geometry.endBar = owner->BarAt(range.endBar);
    geometry.startMeasure = part->MeasureAt(range.startBar);
    geometry.endMeasure = part->MeasureAt(range.endBar);
    geometry.startDivision = geometry.startMeasure->DivisionAt(range.startOffset);
    geometry.endDivision = geometry.endMeasure->DivisionAt(range.endOffset);
    if (!geometry.startDivision || !geometry.endDivision || geometry.startDivision == geometry.endDivision)
        return false;

    const qint64 startEnd = columnEnd(*geometry.startMeasure, *geometry.startDivision);
    // With columns at 0, 48 and 96, a range from 0 to 48 is adjacent and one from 0 to 96 is not.
    // Across a barline the end must be at offset 0 of the very next bar, and the start's notes
    // must fill their bar exactly: ending at 180 in a bar of 192 leaves a gap.
    if (range.startBar == range.endBar)
        geometry.adjacent = startEnd >= geometry.endDivision->offset;
    else
        geometry.adjacent = range.endBar == range.startBar + 1 && range.endOffset == 0
                            && startEnd == geometry.startBar->Length();

    // The anchors depend on adjacent, so it has to be settled first.
    const TNotationPoint a = divisionAnchor(*geometry.startDivision, range.above, geometry.adjacent);
    const TNotationPoint b = divisionAnchor(*geometry.endDivision, range.above, geometry.adjacent);
    // Anchors are relative to the measure. The bar supplies x, while y adds the measure and, when
    // the bar has one, its system; the two ends may therefore lie on different systems.
    geometry.start.x = a.x + geometry.startBar->x;
    geometry.start.y = geometry.startMeasure->y + a.y;
    if (const TNotationSystem *system = geometry.startBar->System())
        geometry.start.y += system->y;
    geometry.end.x = b.x + geometry.endBar->x;
    geometry.end.y = geometry.endMeasure->y + b.y;
    if (const TNotationSystem *system = geometry.endBar->System())
        geometry.end.y += system->y;
    // Smaller y is higher, so anchors at -8 and -15 give -15 above the staff.
    geometry.extremeY = range.above ? std::min(a.y, b.y) : std::max(a.y, b.y);
    return true;
}

// Nothing is checked here, neither duplicates nor whether the range fits the score.
int RangeList::rangesAppend(const Range &range)
{
    ranges.append(range);
    return int(ranges.size()) - 1;
}

void RangeList::rangesBarInserted(int n)
{
    // Inserting bar 4 turns a range over bars 2 to 5 into 2 to 6; inserting bar 2 moves both ends,
    // giving 3 to 6.
    for (Range &range : ranges) {
        if (range.startBar >= n)
            ++range.startBar;
        if (range.endBar >= n)
            ++range.endBar;
    }
}

// Call this while bar n is still in the owner, because clearing looks up its neighbours by their
// old indexes.
void RangeList::rangesBarRemoved(int n)
{
    // Clearing first leaves no end on bar n. Removing bar 2 from a range over 2 to 5 moves the
    // start to 3, and the shift below then gives 2 to 4.
    rangesClearIn(n, -1);
    for (Range &range : ranges) {
        if (range.startBar > n)
            --range.startBar;
        if (range.endBar > n)
            --range.endBar;
    }
}

void RangeList::rangesBarSplit(int n, int at, int partFilter)
{
    // Splitting bar 3 at 96 leaves a start at 48 alone and sends an end at 144 to bar 4, offset
    // 48. An end exactly at the split goes to offset 0 of the new bar.
    for (Range &range : ranges) {
        if (partFilter >= 0 && range.partIndex != partFilter)
            continue;
        if (range.endBar > n) {
            ++range.endBar;
        } else if (range.endBar == n && range.endOffset >= at) {
            range.endBar = n + 1;
            range.endOffset -= at;
        }
        if (range.startBar > n) {
            ++range.startBar;
        } else if (range.startBar == n && range.startOffset >= at) {
            range.startBar = n + 1;
            range.startOffset -= at;
        }
    }
}

void RangeList::rangesBarsJoined(int n, int length)
{
    // The length must be that of bar n - 1 before the join: with 192 ticks there, bar 4 at offset
    // 24 becomes bar 3 at offset 216.
    for (Range &range : ranges) {
        if (range.endBar == n) {
            range.endBar = n - 1;
            range.endOffset += length;
        } else if (range.endBar > n) {
            --range.endBar;
        }
        if (range.startBar == n) {
            range.startBar = n - 1;
            range.startOffset += length;
        } else if (range.startBar > n) {
            --range.startBar;
        }
    }
}

void RangeList::rangesClear()
{
    ranges.clear();
}

void RangeList::rangesClearIn(int n, int part)
{
    // Walking backwards keeps the remaining indexes valid while entries are removed.
    for (int i = int(ranges.size()) - 1; i >= 0; --i) {
        Range &range = ranges[i];
        if (part >= 0 && range.partIndex != part)
            continue;
        const bool inStart = range.startBar == n;
        const bool inEnd = range.endBar == n;
        if (n < 0 || (inStart && inEnd)) {
            ranges.removeAt(i);
            continue;
        }
        if (!inStart && !inEnd)
            continue;
        // Without an owner or a matching part there are no columns to move to, so a range with one
        // end in the bar is dropped.
        const TNotationPart *owningPart = owner && range.partIndex >= 0 && range.partIndex < owner->PartCount()
                                              ? owner->Part(range.partIndex)
                                              : nullptr;
        if (inEnd) {
            // The end moves back onto the last note before the bar.
            const int c = owningPart ? lastColumnOffset(*owningPart, range.endBar - 1) : -1;
            // The range also goes if it would shrink to nothing. With the previous bar's last
            // column at 144, a start there at 144 drops the range, while a start at 48 keeps it,
            // ending at 144.
            if (c < 0 || (range.endBar == range.startBar + 1 && range.startOffset >= c)) {
                ranges.removeAt(i);
                continue;
            }
            --range.endBar;
            range.endOffset = c;
        } else {
            // The start moves on to the first note after the bar.
            const int c = owningPart ? firstColumnOffset(*owningPart, range.startBar + 1) : -1;
            // The mirror case: an end at offset 0 of the next bar leaves no length once the start
            // moves there, but an end at 48 does.
            if (c < 0 || (range.endBar == range.startBar + 1 && c >= range.endOffset)) {
                ranges.removeAt(i);
                continue;
            }
            ++range.startBar;
            range.startOffset = c;
        }
    }
}

void RangeList::rangesCopyPart(const TNotationScore &source, int sourcePart, int targetPart)
{
    if (!owner || sourcePart < 0 || sourcePart >= source.PartCount() || targetPart < 0
        || targetPart >= owner->PartCount())
        return;
    const TNotationPart &from = *source.Part(sourcePart);
    const TNotationPart &to = *owner->Part(targetPart);
    // The source can be the owner itself, and then the loop appends to the very list it reads;
    // walking a copy keeps the iteration valid and leaves the new ranges out.
    const QList<Range> sourceRanges = source.phrases.ranges;
    for (const Range &range : sourceRanges) {
        if (range.partIndex != sourcePart)
            continue;
        qint64 s = partPosition(from, range.startBar, range.startOffset);
        qint64 e = partPosition(from, range.endBar, range.endOffset);
        if (s < 0 || e < 0)
            continue;
        Range copy = range;
        copy.partIndex = targetPart;
        // Both ends start at zero and are walked forward together. With target measures filled to
        // 96 each, s = 48 and e = 120 give a start at bar 0, offset 48, and an end at bar 1,
        // offset 24. A distance of exactly 96 lands on bar 1, offset 0.
        copy.startBar = 0;
        copy.startOffset = 0;
        copy.endBar = 0;
        copy.endOffset = 0;
        // The walk ends at the target's last measure: empty measures fill nothing, so an
        // end that has not landed by then lies beyond the music and the copy is dropped.
        for (int m = 0; e > 0 && m < to.MeasureCount(); ++m) {
            const int f = to.MeasureAt(m)->FilledLength();
            if (s > 0) {
                if (s < f) {
                    copy.startOffset = int(s);
                    s = 0;
                } else {
                    s -= f;
                    ++copy.startBar;
                }
            }
            if (e < f)
                copy.endOffset = int(e);
            else
                ++copy.endBar;
            e = std::max<qint64>(0, e - f);
        }
        // A distance that runs out exactly at the end of the last measure leaves a bar index one
        // past it, so the indexes are tested as well as the remainders.
        if (e > 0 || s > 0 || copy.endBar >= to.MeasureCount() || copy.startBar >= to.MeasureCount())
            continue;
        ranges.append(copy);
    }
}

// Either end matches and the kind is ignored; where one range ends and another starts on the same
// note, the earlier in the list wins.
int RangeList::rangesFindEnd(int part, int bar, int offset, bool above) const
{
    for (int i = 0; i < ranges.size(); ++i) {
        const Range &range = ranges.at(i);
        if (range.partIndex != part || range.above != above)
            continue;
        const bool starts = range.startBar == bar && range.startOffset == offset;
        const bool ends = range.endBar == bar && range.endOffset == offset;
        if (starts || ends)
            return i;
    }
    return -1;
}

int RangeList::rangesIndexOf(const Range &range) const
{
    for (int i = 0; i < ranges.size(); ++i) {
        if (ranges.at(i).SamePlace(range))
            return i;
    }
    return -1;
}

// The old ranges address another score's parts and bars, so they cannot outlive the change of
// owner.
void RangeList::rangesInit(TNotationScore *score)
{
    owner = score;
    ranges.clear();
}

void RangeList::rangesLayout()
{
    for (int i = int(ranges.size()) - 1; i >= 0; --i) {
        const Range &range = ranges.at(i);
        RangeGeometry geometry;
        if (!rangeGeometry(range, geometry)) {
            qCDebug(lcNotationRange) << "Range dropped: it lands on no columns" << range.partIndex << range.startBar
                                     << range.startOffset << range.endBar << range.endOffset;
            ranges.removeAt(i);
            continue;
        }
        // Each measure from start to end gets the same room, also those in between. An extremeY of
        // -15 above the staff asks for 35, one of 60 below it for 80. The values only grow here.
        for (int bar = range.startBar; bar <= range.endBar; ++bar) {
            TNotationMeasure *measure = geometry.part->MeasureAt(bar);
            if (range.above)
                measure->contentAbove = std::max(measure->contentAbove, 20 - geometry.extremeY);
            else
                measure->contentBelow = std::max(measure->contentBelow, geometry.extremeY + 20);
        }
    }
}

void RangeList::rangesPartInserted(int n)
{
    for (Range &range : ranges) {
        if (range.partIndex >= n)
            ++range.partIndex;
    }
}

// Parts between the two places close up by one. Moving part 1 to 3 turns 1, 2, 3 into 3, 1, 2 and
// leaves part 4 alone.
void RangeList::rangesPartMoved(int from, int to)
{
    for (Range &range : ranges) {
        if (range.partIndex == from)
            range.partIndex = to;
        else if (from < to && range.partIndex > from && range.partIndex <= to)
            --range.partIndex;
        else if (to < from && range.partIndex >= to && range.partIndex < from)
            ++range.partIndex;
    }
}

void RangeList::rangesPartsSwap(int a, int b)
{
    for (Range &range : ranges) {
        // The else matters: two separate tests would turn a into b and straight back into a.
        if (range.partIndex == a)
            range.partIndex = b;
        else if (range.partIndex == b)
            range.partIndex = a;
    }
}

// Ranges of the removed part go with it, and those of later parts move down by one.
void RangeList::rangesPartRemoved(int n)
{
    for (int i = int(ranges.size()) - 1; i >= 0; --i) {
        if (ranges.at(i).partIndex == n)
            ranges.removeAt(i);
        else if (ranges.at(i).partIndex > n)
            --ranges[i].partIndex;
    }
}

// The caller must pass an index inside the list.
void RangeList::rangesRemoveAt(int n)
{
    ranges.removeAt(n);
}

} // namespace Notation
