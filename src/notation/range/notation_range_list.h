#pragma once

#include "notation/range/notation_range.h"

#include "notation/model/notation_rect.h"

#include <QtCore/QList>
#include <QtCore/QString>

class INotationReader;
class INotationWriter;
class TCanvas;
class TNotationBar;
class TNotationEventDivision;
class TNotationMeasure;
class TNotationPart;
class TNotationScore;

namespace Notation {

// Where a range lands in the owner's last layout; worked out afresh whenever it is needed.
struct RangeGeometry
{
    TNotationPart *part = nullptr;
    TNotationBar *startBar = nullptr;
    TNotationMeasure *startMeasure = nullptr;
    TNotationEventDivision *startDivision = nullptr;
    TNotationBar *endBar = nullptr;
    TNotationMeasure *endMeasure = nullptr;
    TNotationEventDivision *endDivision = nullptr;
    // Score coordinates of the two ends.
    TNotationPoint start;
    TNotationPoint end;
    // The start column's notes run straight into the end column's.
    bool adjacent = false;
    // The highest anchor above the staff (the lowest below), relative to the measure.
    int extremeY = 0;
};

// The phrase marks of a score. Ranges address the music by part index, bar index and bar
// offset, so every operation that inserts, removes, joins or splits bars or parts goes
// through the matching operation here to keep the marks on the same notes.
class RangeList
{
public:
    explicit RangeList(TNotationScore *owner = nullptr);
    RangeList(const RangeList &) = delete;
    // Copies the ranges; each list keeps its own owner.
    RangeList &operator=(const RangeList &other);

    // Empties the list and gives it to score.
    void rangesInit(TNotationScore *score);
    TNotationScore *rangesOwner() const { return owner; }

    // Returns the new index.
    int rangesAppend(const Range &range);
    // Neither checks n.
    Range &rangesAt(int n) { return ranges[n]; }
    const Range &rangesAt(int n) const { return ranges.at(n); }
    int rangesCount() const { return int(ranges.size()); }
    void rangesClear();
    bool rangesIsEmpty() const { return ranges.isEmpty(); }
    void rangesRemoveAt(int n);
    // The first range in the same place (Range::SamePlace); -1 when none.
    int rangesIndexOf(const Range &range) const;
    // The first range of the part on that side that starts or ends at (bar, offset); -1
    // when none.
    int rangesFindEnd(int part, int bar, int offset, bool above) const;

    // Bars. n is the bar index.
    void rangesBarInserted(int n);
    // rangesClearIn(n, -1), then later bars move down.
    void rangesBarRemoved(int n);
    // Drops the ranges of part (every part for -1) that lie inside bar n and pulls those
    // that cross it back to the last column before it or on to the first column after it;
    // a bar of -1 drops every range of the part.
    void rangesClearIn(int n, int part);
    // Bar n joins bar n - 1, which was length ticks long.
    void rangesBarsJoined(int n, int length);
    // Bar n is split at offset at; with a part filter of 0 or more only that part's ranges
    // move.
    void rangesBarSplit(int n, int at, int partFilter);

    // Parts.
    void rangesPartInserted(int n);
    void rangesPartRemoved(int n);
    void rangesPartMoved(int from, int to);
    // Parts a and b change places in every range.
    void rangesPartsSwap(int a, int b);

    // Appends copies of the source part's ranges onto targetPart of the owner, at the
    // same distance in ticks from the start of the part, laid over the target's measures
    // by their filled lengths.
    void rangesCopyPart(const TNotationScore &source, int sourcePart, int targetPart);

    // False when the range does not land on two different columns of its part in the
    // owner's last layout.
    bool rangeGeometry(const Range &range, RangeGeometry &geometry) const;
    // Drops ranges that no longer land on columns of the owner's last layout and makes
    // room above and below the measures they span.
    void rangesLayout();
    // Draws every range that lands on columns of the last layout, in list order, in the
    // range's current colour; the others are left for the next layout to drop.
    void rangesDraw(TCanvas *canvas) const;

    // The "phrase" children of the "phrases" element the reader stands in. Ranges of a
    // part or bar the owner does not have are logged and left out; the rest are read.
    // Empty on success, else the first problem (the ranges read before it stay).
    QString rangesRead(INotationReader &reader);
    // One empty "phrase" element per range, in list order, inside the "phrases" element
    // the caller opened.
    void rangesWrite(INotationWriter &writer) const;

    // Other names for the operations above.
    void rangesBarRemovedAdjust(int n, int part) { rangesClearIn(n, part); }
    void rangesBarsJoin(int n, int length) { rangesBarsJoined(n, length); }
    void rangesPlace() { rangesLayout(); }

private:
    // The range's part and both bars exist in the owner (always true without one).
    bool RangeInScore(const Range &range) const;

    TNotationScore *owner = nullptr;
    QList<Range> ranges;
};

} // namespace Notation
