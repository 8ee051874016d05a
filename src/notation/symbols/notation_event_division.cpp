/*
 * Lays out the events of one time offset as a column and keeps neighbouring columns apart. A
 * column's Layout orders its events, shifts colliding ones to the right, aligns the dots, stacks
 * the accidentals and stores bounds and extents, with later steps relying on the rectangles left
 * by earlier ones. The list runs this for its columns and links them in order, and Place follows
 * those links back to find a position clear of earlier columns. LabelsPlace needs final column
 * positions, since some labels go midway between two columns.
 */
#include "notation/symbols/notation_event_division.h"

#include "content/music/note_name.h"
#include "content/music/note_value_order.h"
#include "notation/canvas/canvas.h"
#include "notation/model/notation_layout_check.h"
#include "notation/model/notation_ticks.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_measure_label.h"

#include <QtCore/QVarLengthArray>

#include <algorithm>

using namespace TNotationStemDirectionNS;

namespace {

// Only a common scale for comparing two written lengths in eventLayoutOrder; no position is worked
// out from it.
constexpr int WholeTicks = 9600;

int stemOrder(int direction)
{
    switch (direction) {
    case StemUp:
        return 0;
    case StemDown:
        return 1;
    default:
        return 2;
    }
}

// The event sorted first keeps its place in Layout and later ones give way. Fewer dots go first,
// then stem up before stem down before no direction, then the larger chord, then the longer value.
bool eventLayoutOrder(const TNotationEvent *a, const TNotationEvent *b)
{
    if (a->dotCount != b->dotCount)
        return a->dotCount < b->dotCount;
    if (stemOrder(a->stemDirection) != stemOrder(b->stemDirection))
        return stemOrder(a->stemDirection) < stemOrder(b->stemDirection);
    if (a->NoteCount() != b->NoteCount())
        return a->NoteCount() > b->NoteCount();
    const int la = durationToTicks(a->duration, a->dotCount, WholeTicks);
    const int lb = durationToTicks(b->duration, b->dotCount, WholeTicks);
    return la > lb;
}

bool eventDotsGreater(const TNotationEvent *a, const TNotationEvent *b)
{
    return a->dotCount > b->dotCount;
}

// An event's dots go to the nearest free space of each note on a line, and of a rest.
void dotsPlace(TNotationEvent *event, QList<int> &taken)
{
    // The space above is tried before the one below. If both are taken, the rest keeps the anchor
    // height it had.
    if (event->rest) {
        for (int candidate : {event->restGlyph.y - 5, event->restGlyph.y + 5}) {
            if (!taken.contains(candidate)) {
                event->restDotsAnchor.y = candidate;
                taken.append(candidate);
                break;
            }
        }
        return;
    }
    for (int i = 0; i < event->NoteCount(); ++i) {
        TNotationNote *note = event->NoteAt(i);
        if (note->IsInSpace())
            continue;
        // The count stays 0 when both neighbouring spaces are taken, so the note shows no dots of
        // its own. A note at position 30 tries 25 and then 35.
        note->dotCount = 0;
        for (int candidate : {note->staffPosition - 5, note->staffPosition + 5}) {
            if (!taken.contains(candidate)) {
                note->dotCount = event->dotCount;
                note->dotsAnchor.y = candidate;
                taken.append(candidate);
                break;
            }
        }
    }
}

// While the ranks are all 0 this sorts from the top of the staff down; once ranks are given, it
// yields the order of placement. At one height the larger accidental type comes first.
bool stackLess(const TNotationNote *a, const TNotationNote *b)
{
    if (a->stackRank != b->stackRank)
        return a->stackRank < b->stackRank;
    if (a->staffPosition != b->staffPosition)
        return a->staffPosition < b->staffPosition;
    return a->accidentalType > b->accidentalType;
}

} // namespace

TNotationEventDivision::TNotationEventDivision()
{
    kind = NotationDivisionEvents;
}

void TNotationEventDivision::AccidentalsStack()
{
    QList<TNotationNote *> stack;
    for (int e = 0; e < Count(); ++e) {
        TNotationEvent *event = Event(e);
        if (event->rest)
            continue;
        for (int i = 0; i < event->NoteCount(); ++i) {
            TNotationNote *note = event->NoteAt(i);
            // A note without a sign of its own has no placed sign either, not even the one
            // an earlier layout gave it (as a note laid out for the first time).
            if (note->accidentalType == 0) {
                note->glyph = TNotationGlyphItem();
                continue;
            }
            // Notes of different events can share a height and a sign, so the search covers the
            // signs gathered from the whole column.
            const bool duplicate = std::any_of(stack.begin(), stack.end(), [note](const TNotationNote *other) {
                return other->staffPosition == note->staffPosition && other->accidentalType == note->accidentalType;
            });
            if (duplicate) {
                // One sign serves both notes.
                note->glyph = TNotationGlyphItem();
                continue;
            }
            note->glyph.x = 0;
            note->glyph.y = note->staffPosition;
            note->glyph.glyph = note->accidentalType;
            note->glyph.rect = glyphPlacedRect(note->glyph);
            note->stackRank = 0;
            stack.append(note);
        }
    }
    if (stack.isEmpty())
        return;
    std::stable_sort(stack.begin(), stack.end(), stackLess);
    // Signs whose rectangles reach into that of the topmost sign form one cluster. Ranks alternate
    // between its top and bottom: four signs from the top down get 1, 3, 4 and 2. Signs placed one
    // after the other thus tend to lie far apart and can share the space near the heads.
    for (int start = 0; start < stack.size();) {
        int end = start + 1;
        while (end < stack.size() && stack.at(end)->glyph.rect.y1 < stack.at(start)->glyph.rect.y2)
            ++end;
        int first = start;
        int last = end - 1;
        int rank = 1;
        bool fromTop = true;
        while (first <= last) {
            if (fromTop)
                stack.at(first++)->stackRank = rank++;
            else
                stack.at(last--)->stackRank = rank++;
            fromTop = !fromTop;
        }
        start = end;
    }
    // Sorting again by rank places the first sign of each cluster before the second sign of any,
    // so every cluster gets its turn next to the heads.
    std::stable_sort(stack.begin(), stack.end(), stackLess);

    // Signs not yet placed are no obstacles: each one is shown once it has its place.
    for (TNotationNote *note : stack)
        note->glyph.glyph = 0;
    for (TNotationNote *note : stack) {
        const int type = note->accidentalType;
        TNotationGlyphItem &glyph = note->glyph;
        // The type is set just long enough to work out the rectangle. Back at 0, the sign is
        // ignored by CollisionRectsAny and cannot be an obstacle to itself.
        glyph.glyph = type;
        glyph.rect = glyphPlacedRect(glyph);
        glyph.glyph = 0;
        // The search starts with the sign's right edge 2 units inside its own head, then steps
        // left until no head, stem, dot, ledger line or placed sign of the column is hit. With the
        // head's left edge at 0 and the sign's right edge at 8, the first move is -6.
        glyph.MoveBy(note->head.rect.x1 + 2 - glyph.rect.x2, 0);
        for (;;) {
            bool hit = false;
            TNotationRect overlap;
            for (int e = 0; e < Count() && !hit; ++e)
                hit = Event(e)->Intersects(glyph.rect, overlap, true);
            if (!hit)
                break;
            glyph.MoveBy(-1, 0);
        }
        // A last gap is left beside the obstacle: 2 units for a natural or a double sharp, 1 for
        // other signs.
        const bool wide = type == TNotationAccidentalTypeNS::accNatural
                          || type == TNotationAccidentalTypeNS::accDoubleSharp;
        glyph.MoveBy(wide ? -2 : -1, 0);
        glyph.glyph = type;
    }
}

void TNotationEventDivision::BoundsUpdate(bool recompute)
{
    TNotationDivision::BoundsUpdate(recompute);
    // Before placement only a label's width is known to matter, so it enters as a strip one unit
    // high; after placement its real height counts too. A label between columns never adds its
    // width, as it does not stand over this column, and once placed adds a strip one unit wide.
    for (const TNotationMeasureLabel *label : labels) {
        if (!label)
            continue;
        const TNotationRect &r = label->textItem.rect;
        if (labelsPlaced)
            BoundsAdd(label->between ? TNotationRect(0, r.y1, 1, r.y2) : r);
        else if (!label->between)
            BoundsAdd(TNotationRect(r.x1, 0, r.x2, 1));
    }
}

// The offset carries this column's rectangles into the coordinates of the other column. Callers
// pass the difference of the two x positions, less any gap they want kept.
bool TNotationEventDivision::Collides(const TNotationPoint &offset, const TNotationEventDivision &other) const
{
    for (int i = 0; i < other.Count(); ++i)
        if (EventCollides(*other.Event(i), offset))
            return true;
    return LabelsOverlap(offset, other);
}

// Only the left side of the beams is looked at, so the first event of a beamed group or tuplet
// does not count as continuing it.
bool TNotationEventDivision::ContinuesGroup() const
{
    for (int i = 0; i < Count(); ++i) {
        const TNotationEvent *event = Event(i);
        if (event->tupletPosition == TNotationTupletPositionNS::TupletMiddle
            || event->tupletPosition == TNotationTupletPositionNS::TupletEnd
            || event->beams[0][0].style == TNotationBeamStyleNS::BeamFull)
            return true;
    }
    return false;
}

void TNotationEventDivision::DotsAlign()
{
    QVarLengthArray<TNotationEvent *, 8> events;
    bool anyDots = false;
    for (int i = 0; i < Count(); ++i) {
        events.append(Event(i));
        // Counts from an earlier layout are cleared before the early return; otherwise a column
        // that lost its dots would go on showing them.
        for (int n = 0; n < Event(i)->NoteCount(); ++n)
            Event(i)->NoteAt(n)->dotCount = 0;
        anyDots = anyDots || Event(i)->dotCount > 0;
    }
    if (!anyDots)
        return;
    // Events with more dots choose first. When two notes want the same space, the dots already
    // there are at least as many as those left out.
    std::stable_sort(events.begin(), events.end(), eventDotsGreater);
    QList<int> taken;
    // Notes in a space go first because they have just one possible height, while notes on a line
    // and rests can choose between two. Reversing the passes could take a space note's only place.
    for (TNotationEvent *event : events) {
        if (event->rest || event->dotCount == 0)
            continue;
        for (int n = 0; n < event->NoteCount(); ++n) {
            TNotationNote *note = event->NoteAt(n);
            if (note->IsInSpace() && !taken.contains(note->staffPosition)) {
                note->dotCount = event->dotCount;
                note->dotsAnchor.y = note->staffPosition;
                taken.append(note->staffPosition);
            }
        }
    }
    for (TNotationEvent *event : events)
        if (event->dotCount > 0)
            dotsPlace(event, taken);

    // All dots of the column share one x, taken from the rightmost edge. Events without dots are
    // included, so that the dots clear their heads and stems as well.
    int dotsX = 0;
    bool first = true;
    for (const TNotationEvent *event : events) {
        int edge;
        if (event->rest) {
            edge = std::max(event->restGlyph.rect.x2, 0);
            if (edge < 1)
                edge = 0;
            if (noteValueAtLeast(event->duration, 2) || noteValueAtMost(event->duration, 32))
                edge += 1;
        } else {
            edge = event->RightEdge(true, false);
            if (event->stemLength > 0)
                edge = std::max(edge, event->stemLine.rect.x2);
            if (noteValueAtMost(event->duration, 4))
                edge += 1;
        }
        dotsX = first ? edge : std::max(dotsX, edge);
        first = false;
    }
    for (TNotationEvent *event : events) {
        if (event->dotCount == 0)
            continue;
        // A rest needs no stored rectangle, since CollisionRectsAny derives it from this anchor.
        // Notes keep theirs in dotsRect, which must be renewed whenever the anchor moves.
        if (event->rest) {
            event->restDotsAnchor.x = dotsX;
            continue;
        }
        for (int n = 0; n < event->NoteCount(); ++n) {
            TNotationNote *note = event->NoteAt(n);
            if (note->dotCount == 0)
                continue;
            note->dotsAnchor.x = dotsX;
            note->dotsRect = dotsRect(note->dotCount, dotsX, note->dotsAnchor.y);
        }
    }
}

void TNotationEventDivision::Draw(TCanvas *canvas, int dx, int dy)
{
    // Labels are held apart from the item list, so they are drawn separately, at the same column
    // origin.
    DrawItems(canvas, dx + x, dy + y);
    for (const TNotationMeasureLabel *label : labels)
        if (label)
            label->Draw(canvas, dx + x, dy + y);
}

// The cast is unchecked and holds only while nothing but events is appended to a column.
TNotationEvent *TNotationEventDivision::Event(int n) const
{
    return static_cast<TNotationEvent *>(At(n));
}

bool TNotationEventDivision::EventCollides(const TNotationEvent &event, const TNotationPoint &offset) const
{
    TNotationRect hit;
    for (int i = 0; i < Count(); ++i) {
        if (Event(i)->CollisionRectsAny(
                true, [&](const TNotationRect &r) { return event.Intersects(r.Translated(offset), hit, true); }))
            return true;
    }
    return false;
}

bool TNotationEventDivision::HasContent() const
{
    for (int i = 0; i < Count(); ++i)
        if (Event(i)->rest || Event(i)->NoteCount() > 0)
            return true;
    return false;
}

bool TNotationEventDivision::HasNotes() const
{
    for (int i = 0; i < Count(); ++i)
        if (!Event(i)->rest && Event(i)->NoteCount() > 0)
            return true;
    return false;
}

void TNotationEventDivision::LabelSet(TNotationMeasureLabel *label)
{
    // A new label has no final position yet, so BoundsUpdate goes back to counting widths only
    // until LabelsPlace has run. Position 0 is above the staff and 1 below; other positions are
    // ignored.
    labelsPlaced = false;
    if (label && (label->position == 0 || label->position == 1))
        labels[label->position] = label;
}

bool TNotationEventDivision::LabelsOverlap(const TNotationPoint &offset, const TNotationEventDivision &other) const
{
    // Labels are compared only with those on the same side; one above and one below are not tested
    // against each other.
    for (int side = 0; side < 2; ++side) {
        if (labels[side] && other.labels[side]
            && labels[side]->textItem.rect.Translated(offset).Intersects(other.labels[side]->textItem.rect))
            return true;
    }
    return false;
}

void TNotationEventDivision::LabelsPlace(int belowY, int aboveY, const TNotationEventDivision *next, int barEndX)
{
    for (int side = 0; side < 2; ++side) {
        TNotationMeasureLabel *label = labels[side];
        if (!label)
            continue;
        int targetX = 0;
        // The target is relative to this column, so the columns must have their final x first.
        // With this column at 40 and the next at 100, the label goes to 30; for the last column
        // the bar's end takes the place of the next.
        if (label->between)
            targetX = next ? (next->x - x) / 2 : (barEndX - x) / 2;
        const int targetY = side == 0 ? aboveY : belowY;
        TNotationTextItem &item = label->textItem;
        // Moving by the difference keeps the text rectangle in step with the anchor and lets the
        // method run again without adding up shifts.
        const int moveX = targetX - item.x;
        const int moveY = targetY - item.y;
        item.x += moveX;
        item.y += moveY;
        item.rect.Translate(moveX, moveY);
        labelsPlaced = true;
    }
    if (labelsPlaced)
        BoundsUpdate(false);
}

void TNotationEventDivision::Layout(bool oneLineStaff)
{
    // Laid out once per column and layout: a column rarely holds more events than the
    // buffer, so this needs no allocation.
    QVarLengthArray<TNotationEvent *, 8> events;
    for (int i = 0; i < Count(); ++i)
        events.append(Event(i));
    bool reordered = false;
    if (events.size() > 1) {
        std::stable_sort(events.begin(), events.end(), eventLayoutOrder);
        for (int i = 0; i < events.size() && !reordered; ++i)
            reordered = events.at(i) != Event(i);
    }
    // The bounds are worked out anew below: the list changes only when the order does.
    if (reordered) {
        // The same events go straight back in, so this relies on Clear leaving them alive. Their
        // division pointers stay right because the column does not change.
        Clear();
        for (TNotationEvent *event : events)
            Append(event);
    }

    const TNotationPoint none;
    TNotationRect hit;
    // An event steps right until it is clear of an earlier one, then 2 units more: if 4 steps
    // clear it, it moves 6. Ledger lines are left out of the test and so push nothing apart.
    for (int i = 1; i < events.size(); ++i) {
        for (int j = 0; j < i; ++j) {
            if (!events.at(i)->CollidesWith(*events.at(j), none, hit, false))
                continue;
            do
                events.at(i)->ShiftX(1);
            while (events.at(i)->CollidesWith(*events.at(j), none, hit, false));
            events.at(i)->ShiftX(2);
        }
    }
    // Dots need the shifted events to find the common right edge, and accidentals come after them
    // because placed dots are obstacles too. Bounds and extents come last so that they take in
    // everything.
    DotsAlign();
    if (!oneLineStaff)
        AccidentalsStack();
    BoundsUpdate(true);
    eventsLeft = EventsLeftExtent();
    eventsRight = EventsRightExtent();
    extentsLaidOut = true;
}

void TNotationEventDivision::LedgerLinesDraw(TCanvas *canvas, int dx, int dy)
{
    BackgroundDraw(canvas, dx, dy);
    const int cx = dx + x;
    const int cy = dy + y;
    for (int i = 0; i < Count(); ++i) {
        TNotationEvent *event = Event(i);
        event->BackgroundDraw(canvas, cx, cy);
        // Line positions are relative to the event, so both the column's and the event's own
        // offset are added.
        const QColor colour = event->LineColour();
        for (const TNotationLineItem &line : event->ledgerLinesAbove)
            canvas->HorizontalLineDraw(cx + event->x, cy + event->y, line, colour);
        for (const TNotationLineItem &line : event->ledgerLinesBelow)
            canvas->HorizontalLineDraw(cx + event->x, cy + event->y, line, colour);
    }
}

// The result is a distance to the left of the column's origin and is never negative. An edge at -7
// with a minimum width of 5 gives 7; an edge at 3 with no minimum gives 0.
int TNotationEventDivision::EventsLeftExtent() const
{
    int extent = 0;
    for (int i = 0; i < Count(); ++i) {
        const TNotationEvent *event = Event(i);
        const int edge = event->LeftEdge(true, false);
        extent = std::max(extent, std::max(-edge, event->minWidthLeft));
    }
    return extent;
}

int TNotationEventDivision::EventsRightExtent() const
{
    int extent = 0;
    for (int i = 0; i < Count(); ++i) {
        const TNotationEvent *event = Event(i);
        const int edge = event->RightEdge(true, false);
        extent = std::max(extent, std::max(edge, event->minWidthRight));
    }
    return extent;
}

int TNotationEventDivision::LeftExtent() const
{
    return std::max(EventsLeftExtent(), leftExtra);
}

// Uses the extent stored by Layout instead of measuring the events again, and measures when there
// has been no layout since Reset. leftExtra is applied on reading, so it may change after Layout.
// In checked mode the stored value is compared with a fresh one, which shows up events altered
// since.
int TNotationEventDivision::LaidOutLeftExtent() const
{
    if (!extentsLaidOut)
        return LeftExtent();
    if (notationLayoutChecked())
        notationLayoutCheck(eventsLeft == EventsLeftExtent(), "an event column's left extent");
    return std::max(int(eventsLeft), leftExtra);
}

int TNotationEventDivision::LaidOutRightExtent() const
{
    if (!extentsLaidOut)
        return RightExtent();
    if (notationLayoutChecked())
        notationLayoutCheck(eventsRight == EventsRightExtent(), "an event column's right extent");
    return std::max(int(eventsRight), rightExtra);
}

// Moves candidate only to the right. It walks back through the previous links, so earlier columns
// must already have their x, and stops at the first one that ends more than 3 units before this
// column begins.
void TNotationEventDivision::Place(int &candidate)
{
    for (TNotationEventDivision *d = previous; d; d = d->previous) {
        if (d->x + d->bounds.x2 < candidate + bounds.x1 - 3)
            break;
        // The test is made 3 units further left than the candidate to keep a gap, and a column
        // that had to move gets 3 more. If d is at 0 and the shapes clear at distance 10, a
        // candidate of 11 steps to 13 and ends at 16, while 13 would stay.
        TNotationPoint offset{candidate - d->x - 3, 0};
        if (!Collides(offset, *d))
            continue;
        while (Collides(offset, *d)) {
            ++candidate;
            ++offset.x;
        }
        candidate += 3;
    }
}

// Returns the column to its unused state. Labels are only let go here, not deleted, and clearing
// extentsLaidOut keeps the stored extents from being used before the next Layout.
void TNotationEventDivision::Reset()
{
    TNotationDivision::Reset();
    kind = NotationDivisionEvents;
    labelsPlaced = false;
    labels[0] = nullptr;
    labels[1] = nullptr;
    barX = 0;
    leftExtra = 0;
    rightExtra = 0;
    previous = nullptr;
    hasTie = false;
    eventsLeft = 0;
    eventsRight = 0;
    extentsLaidOut = false;
}

int TNotationEventDivision::RightExtent() const
{
    return std::max(EventsRightExtent(), rightExtra);
}

// Lengths have the tuplet ratio applied, and zero lengths are skipped: 2400, 1600 and 0 give 1600.
// A result of 0 means that no event has a length.
int TNotationEventDivision::ShortestDuration() const
{
    int shortest = 0;
    for (int i = 0; i < Count(); ++i) {
        const int value = Event(i)->Duration(true);
        if (value > 0 && (shortest == 0 || value < shortest))
            shortest = value;
    }
    return shortest;
}

TNotationEventDivisionList::TNotationEventDivisionList()
    : TNotationDivisionList(true)
{
}

TNotationEventDivision *TNotationEventDivisionList::DivisionAt(int offset) const
{
    for (int i = 0; i < Count(); ++i)
        if (EventDivision(i)->offset == offset)
            return EventDivision(i);
    return nullptr;
}

// The requested kind is ignored and an event column is made in every case, which is what the cast
// in DivisionGet relies on.
TNotationDivision *TNotationEventDivisionList::DivisionCreate(int) const
{
    return new TNotationEventDivision;
}

TNotationEventDivision *TNotationEventDivisionList::DivisionGet(int offset)
{
    return static_cast<TNotationEventDivision *>(TNotationDivisionList::DivisionGet(NotationDivisionEvents, offset));
}

void TNotationEventDivisionList::Draw(TCanvas *canvas, int dx, int dy)
{
    DrawItems(canvas, dx + x, dy + y);
}

void TNotationEventDivisionList::Layout(bool oneLineStaff)
{
    TNotationEventDivision *before = nullptr;
    for (int i = 0; i < Count(); ++i) {
        TNotationEventDivision *column = EventDivision(i);
        column->Layout(oneLineStaff);
        // Place walks this chain, so the list must be laid out again after columns are added or
        // reordered. The first column gets null, which ends the walk.
        column->previous = before;
        before = column;
    }
}

void TNotationEventDivisionList::LedgerLinesDraw(TCanvas *canvas, int dx, int dy)
{
    for (int i = 0; i < Count(); ++i)
        EventDivision(i)->LedgerLinesDraw(canvas, dx + x, dy + y);
}

void DivisionsBarXSet(TNotationEventDivisionList &list, int x)
{
    for (int i = 0; i < list.Count(); ++i)
        list.EventDivision(i)->barX = x;
}

// Appending and setting the back pointer belong together: an event added by Append alone would not
// know its column.
void DivisionEventAdd(TNotationEventDivision *column, TNotationEvent *event)
{
    column->Append(event);
    event->division = column;
}
