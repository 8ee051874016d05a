/*
 * Turns a point into a cursor position inside a bar and finds columns by tick offset or by x.
 * CursorLocate first picks a column by one of four routes, chosen from the cursor's widget and
 * mode, and then picks a measure by y, which completes the cursor in its own CursorHitTest. The
 * cursor is filled in place, so a field that no branch sets keeps what the caller put there. The
 * lookups after it walk the columns in list order and rely on that order being leading signs,
 * events, then trailing signs.
 */
#include "notation/bar/notation_bar.h"

#include "notation/measure/notation_measure.h"
#include "notation/model/notation_cursor.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_value_helpers.h"

using namespace TNotationMouseModeNS;

namespace {

// Beyond the tolerance of note entry.
constexpr int EntryTolerance = 6;

bool chordMode(int mode)
{
    return mode == EditingFiguredChords || mode == EditingJazzChords || mode == EditingFiguredBass;
}

// Sets the five horizontal fields together, with the cursor on the column itself. Branches that
// want a place between two columns call this first and then override divisionAfter, ticks and
// divisionX.
void columnChoose(TNotationCursor &cursor, TNotationDivision *column, int index)
{
    cursor.division = column;
    cursor.divisionIndex = index;
    cursor.ticks = column->offset;
    cursor.divisionX = column->x;
    cursor.divisionAfter = false;
}

} // namespace

void TNotationBar::CursorLocate(int x, int y, TNotationCursor &cursor)
{
    // From here on the point is relative to the bar, and the measure at the end receives it in
    // that form.
    x -= this->x;
    y -= this->y;
    const int count = divisions.Count();
    const bool library = libraryWidgetTypeOfMouseMode(cursor.mode) != 0;
    const bool wholeColumns = cursor.mode == EditingBarLines || cursor.barLineRule;
    int index = 0;
    bool after = false;

    // A widget under the cursor decides the column whatever x is. If it has no column yet, the
    // horizontal fields stay as they were.
    if (cursor.barWidget && !library) {
        if (TNotationDivision *column = cursor.barWidget->division)
            columnChoose(cursor, column, divisions.IndexOf(column));
    } else if (wholeColumns || chordMode(cursor.mode)) {
        if (divisions.NearestX(x, index, after)) {
            TNotationDivision *column = Division(index);
            TNotationDivision *first = divisions.FirstEventDivision();
            // Chords stand over events, never over the signs at the bar start.
            if (!wholeColumns && column->kind < NotationDivisionEvents && first)
                columnChoose(cursor, first, 0);
            else
                columnChoose(cursor, column, index);
        }
    } else if (library) {
        if (count > 0) {
            bool inGap = false;
            divisions.NearestColumn(x, 0, index, inGap);
            TNotationDivision *column = Division(index);
            // The point fell on a sign column. Library widgets stand at events, so the cursor
            // moves to the first event, to a place after the last one, or to the middle of a bar
            // without events.
            if (column->kind != NotationDivisionEvents) {
                TNotationDivision *first = divisions.FirstEventDivision();
                if (!first) {
                    // An empty bar: the middle of its room.
                    TNotationDivision *last = Division(count - 1);
                    columnChoose(cursor, last, count - 1);
                    cursor.divisionAfter = true;
                    // With a closing column at offset 96 the cursor gets tick 48.
                    cursor.ticks = last->offset / 2;
                    cursor.divisionX = midValue(eventsStartX, last->x);
                } else if (column->kind < NotationDivisionEvents) {
                    columnChoose(cursor, first, 0);
                } else {
                    // Behind the last event the cursor takes a tick and an x between that event
                    // and the sign that was hit.
                    TNotationDivision *last = divisions.LastEventDivisionExcept(nullptr);
                    columnChoose(cursor, last, divisions.IndexOf(last));
                    cursor.divisionAfter = true;
                    cursor.ticks = midValue(last->offset, column->offset);
                    cursor.divisionX = midValue(last->x, column->x);
                }
            } else {
                columnChoose(cursor, column, index);
                const TNotationDivision *before = index > 0 ? Division(index - 1) : nullptr;
                // A gap counts as a place of its own only between two event columns. After a
                // leading sign, or at tick 0, the cursor stays on the column.
                if (inGap && cursor.ticks > 0 && before && before->kind == NotationDivisionEvents) {
                    cursor.divisionAfter = true;
                    cursor.ticks = midValue(before->offset, column->offset);
                    cursor.divisionX = midValue(before->x, column->x);
                }
            }
        }
    } else if (divisions.HitTestX(x, index, after, EntryTolerance, false)) {
        TNotationDivision *column = Division(index);
        // The end column stands where the content ends. With the last event column at x 40 and a
        // right edge of 8, an x from 55 on (40 + 8 + 6 is 54) picks it.
        if (endColumn) {
            const TNotationDivision *last = divisions.LastEventDivisionExcept(endColumn);
            if (last && x > last->x + last->bounds.x2 + EntryTolerance)
                column = endColumn;
        }
        // The index is looked up again because the column may no longer be the one that was hit.
        columnChoose(cursor, column, divisions.IndexOf(column));
    }

    const int measures = MeasureCount();
    TNotationMeasure *measure = nullptr;
    int measureIndex = -1;
    const int margin = cursor.staffMargin;
    // With a margin the staves are walked from the top, and partIndex can also name a place
    // between staves. A positive margin lowers the top of the first staff, a negative one raises
    // the bottom of the last. With a margin of 10 and a first staff starting at 0, y 5 gives
    // partIndex 0 and no measure; below the last of three staves it is 3.
    if (margin != 0) {
        cursor.partIndex = measures;
        for (int i = 0; i < measures; ++i) {
            TNotationMeasure *candidate = Measure(i);
            int top = candidate->y + candidate->bounds.y1;
            if (i == 0 && margin > 0)
                top += margin;
            if (y < top) {
                cursor.partIndex = i;
                break;
            }
            int bottom = candidate->y + candidate->bounds.y2;
            if (i == measures - 1 && margin < 0)
                bottom += margin;
            if (y <= bottom) {
                measure = candidate;
                measureIndex = i;
                break;
            }
        }
    } else if (cursor.singleSystem && measures == 1) {
        measure = Measure(0);
        measureIndex = 0;
    } else if (HitTestY(y, index, after, 0)) {
        measure = Measure(index);
        measureIndex = index;
    }
    // Without a measure the cursor keeps its earlier measure fields, though its column may have
    // changed above.
    if (!measure)
        return;
    cursor.measure = measure;
    cursor.measureIndex = measureIndex;
    cursor.partIndex = measureIndex;
    measure->CursorHitTest(x, y, cursor);
}

// Finds the last event column at or before the offset and returns its neighbour on the right,
// which may be a trailing sign. With events at 0, 24 and 48, offset 30 gives the column at 48.
TNotationDivision *TNotationBar::DivisionAfterOffset(int offset) const
{
    int found = -1;
    for (int n = 0; n < divisions.Count(); ++n) {
        const TNotationDivision *column = Division(n);
        if (column->kind == NotationDivisionEvents && column->offset <= offset)
            found = n;
    }
    if (found < 0 || found + 1 >= divisions.Count())
        return nullptr;
    return Division(found + 1);
}

// The mirror case: offset 30 stops at the event at 48 and returns the column at 24. The neighbour
// may be a leading sign, and is null if the event is the first column.
TNotationDivision *TNotationBar::DivisionBeforeOffset(int offset) const
{
    for (int n = 0; n < divisions.Count(); ++n) {
        const TNotationDivision *column = Division(n);
        if (column->kind == NotationDivisionEvents && column->offset >= offset)
            return n > 0 ? Division(n - 1) : nullptr;
    }
    return nullptr;
}

// The index counts event columns only, so it is not a position in divisions. With events at 0, 24
// and 48, offset 30 gives the column at 24 and index 1; before the first event the result is null
// and -1.
TNotationDivision *TNotationBar::EventDivisionAt(int offset, int &index) const
{
    TNotationDivision *found = nullptr;
    index = -1;
    int ordinal = 0;
    for (int n = 0; n < divisions.Count(); ++n) {
        TNotationDivision *column = Division(n);
        if (column->kind != NotationDivisionEvents)
            continue;
        if (column->offset <= offset) {
            found = column;
            index = ordinal;
        }
        ++ordinal;
    }
    return found;
}

TNotationDivision *TNotationBar::EventDivisionFor(TNotationDivision *column, bool stepBack) const
{
    // Null and leading signs map to the first event, and stepBack has no effect there. Trailing
    // signs map to the last event.
    if (!column || column->kind < NotationDivisionEvents)
        return divisions.FirstEventDivision();
    TNotationDivision *result = column->kind > NotationDivisionEvents ? divisions.LastEventDivisionExcept(nullptr) : column;
    return stepBack ? divisions.StepBack(result) : result;
}

TNotationDivision *TNotationBar::GapDivisionAt(int x) const
{
    TNotationDivision *closing = nullptr;
    for (int n = 0; n < divisions.Count(); ++n) {
        TNotationDivision *column = Division(n);
        if (column->kind == NotationDivisionBarEnd)
            closing = column;
        // Event columns without content are passed over, so x is compared only with the middle of
        // columns that hold something. Past the last of them the bar end is the answer.
        if (column->kind != NotationDivisionEvents || !column->HasContent())
            continue;
        if (x <= column->x + midValue(column->bounds.x1, column->bounds.x2))
            return column;
    }
    return closing;
}

void TNotationBar::EventDivisionsCollect(TNotationSpacingList &list) const
{
    TNotationDivision *lastLeading = nullptr;
    TNotationDivision *firstTrailing = nullptr;
    bool anyEvents = false;
    for (int n = 0; n < divisions.Count(); ++n) {
        TNotationDivision *column = Division(n);
        if (column->kind == NotationDivisionEvents) {
            list.Append(column);
            anyEvents = true;
        } else if (column->kind < NotationDivisionEvents) {
            lastLeading = column;
        } else if (!firstTrailing) {
            firstTrailing = column;
        }
    }
    // A bar without events still contributes one column if it has any: the last leading sign, or
    // else the first trailing one.
    if (anyEvents)
        return;
    if (lastLeading)
        list.Append(lastLeading);
    else if (firstTrailing)
        list.Append(firstTrailing);
}
