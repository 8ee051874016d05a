/*
 * Lays out the columns of a bar from left to right. Layout gathers the signs and events of the
 * measures, the bar line and the widgets into shared columns, sorts and measures them, and lets
 * DivisionsSpace give each its x. The other moving methods adjust columns that already have a
 * place, and MeasureWidthsApply then passes the resulting width back to the measures. The loops
 * depend on the sorted order of leading signs, events and trailing signs. Columns are moved
 * together with their members, and positions are summed in 64 bits and clamped before they are
 * stored.
 */
#include "notation/bar/notation_bar.h"

#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_layout_check.h"
#include "notation/model/notation_score.h"
#include "notation/model/notation_widget_row.h"
#include "notation/part/notation_part.h"
#include "notation/part/notation_part_list.h"
#include "notation/symbols/notation_colors.h"

#include <QtCore/QHash>
#include <QtCore/QPair>
#include <QtCore/QVarLengthArray>

#include <algorithm>

namespace {

// These are compared with a column's kind, so they must match the kinds under which the measures
// collect these signs. The first two belong before the events, the last one after them.
constexpr int RepeatLeftKind = 4;
constexpr int TimeSigKind = 7;
constexpr int RepeatRightKind = 10;

// Gaps in score units.
constexpr int SignGap = 6;
constexpr int RepeatGap = 3;
// The distance of the shortest note; also the distance when there is nothing to scale.
constexpr int UnitDistance = 6;
// Room after a column whose ties run on.
constexpr int TieDistance = 18;
// Between two widgets of a row, and between the bar start and a row's first widget.
constexpr int WidgetGap = 8;
// How far the first event column keeps its left edge from the bar start.
constexpr int FirstEventMinLeft = 2;
// After the last event column of a bar of fixed width.
constexpr int FixedWidthTrailingGap = 12;
// Bars without events: room for a bar rest, or a plain gap.
constexpr int BarRestGap = 40;

// Narrows to int only after clamping, so a sum that is too large ends at the limit and does not
// wrap to the other sign.
int distanceClamp(qint64 value)
{
    return int(std::clamp<qint64>(value, -TNotationBar::LayoutMaxDistance, TNotationBar::LayoutMaxDistance));
}

int xClamp(qint64 value)
{
    return int(std::clamp<qint64>(value, -TNotationBar::LayoutMaxX, TNotationBar::LayoutMaxX));
}

// Ticks as a distance: the bar's shortest note takes UnitDistance.
qint64 tickDistance(qint64 ticks, int shortest)
{
    // With a shortest note of 12 ticks, a step of 48 gives 48 * 6 / 12 = 24 units, and a step of
    // 15 gives 7, rounded down. A bar without notes has no shortest value and would divide by zero
    // without this test.
    if (ticks <= 0 || shortest <= 0)
        return UnitDistance;
    return distanceClamp(ticks * UnitDistance / shortest);
}

void columnMoveTo(TNotationDivision *column, qint64 x)
{
    const int target = xClamp(x);
    // The step is taken from the clamped target, so the members move exactly as far as the column
    // does, even at the limit.
    const int dx = target - column->x;
    column->x = target;
    column->MembersMove(dx);
}

void columnMoveBy(TNotationDivision *column, qint64 dx)
{
    columnMoveTo(column, qint64(column->x) + dx);
}

// Its x becomes the previous column's right edge plus the gap, less its own left edge;
// without a previous column it is placed from the bar start.
void columnPlaceAfter(TNotationDivision *column, const TNotationDivision *previous, qint64 gap)
{
    // With the previous column at x 10 and its right edge at 12, a gap of 6 and an own left edge
    // of -2, the new x is 30: the visible left edge lands on 28, six units after 22.
    const qint64 start = previous ? qint64(previous->x) + previous->bounds.x2 : 0;
    columnMoveTo(column, start + gap - column->bounds.x1);
}

// How far a column reaches right: its rectangle or the room its events ask for.
int rightReach(const TNotationDivision *column)
{
    return std::max(column->bounds.x2, column->RightExtent());
}

bool membersHaveTie(const TNotationDivision *column)
{
    // Only event columns are of that class (the spare columns are kept apart by kind).
    if (column->kind != NotationDivisionEvents)
        return false;
    const auto *events = dynamic_cast<const TNotationBarEventDivision *>(column);
    return events && events->MembersHaveTie();
}

// A widget's width in score units and the alignment of its row.
struct WidgetMetrics
{
    qint64 width = 0;
    int align = TNotationAlignNS::AlignCenter;
};

WidgetMetrics widgetMetrics(const TNotationScore *score, const TNotationBarWidget *widget)
{
    WidgetMetrics metrics;
    // The editor's width is in screen pixels and is divided by the zoom; without a score the zoom
    // counts as 1. A row the score does not have leaves the widget centred.
    metrics.width = widget->EditorWidth(score ? score->ZoomFactor() : 1.0);
    if (score && widget->row >= 0 && widget->row < score->RowCount(widget->above))
        metrics.align = score->Row(widget->above, widget->row).noteAlign;
    return metrics;
}

// The point of a widget that stands over its column's x.
qint64 widgetAnchor(const WidgetMetrics &metrics, const TNotationDivision *column)
{
    // The result is the distance from the widget's left edge to the column's x. For a width of 30,
    // a left extent of 4 and a right extent of 9 it is 4 when aligned left, 21 when aligned right
    // and 15 when centred.
    switch (metrics.align) {
    case TNotationAlignNS::AlignLeft:
        return column->LeftExtent();
    case TNotationAlignNS::AlignRight:
        return metrics.width - column->RightExtent();
    default:
        return metrics.width / 2;
    }
}

// The right edge of a widget already placed at its column.
qint64 widgetRightEdge(const WidgetMetrics &metrics, const TNotationDivision *column)
{
    // These cases must stay in step with widgetAnchor, since the edge is the column's x plus the
    // width less the anchor. With the widget above at x 100 they give 126, 109 and 115.
    switch (metrics.align) {
    case TNotationAlignNS::AlignLeft:
        return qint64(column->x) + metrics.width - column->LeftExtent();
    case TNotationAlignNS::AlignRight:
        return qint64(column->x) + column->RightExtent();
    default:
        return qint64(column->x) + metrics.width / 2;
    }
}

} // namespace

// Moves everything that stands after the place of a time signature, in a bar that has none. If the
// bar has a time signature, nothing moves.
void TNotationBar::DivisionsShift(int dx)
{
    const int count = divisions.Count();
    int n = 0;
    while (n < count && Division(n)->kind < TimeSigKind)
        ++n;
    if (n < count && Division(n)->kind == TimeSigKind)
        return;
    for (; n < count; ++n)
        columnMoveBy(Division(n), dx);
    // CursorLocate reads eventsStartX to centre a cursor in an empty bar, so it has to follow the
    // columns.
    eventsStartX = xClamp(qint64(eventsStartX) + dx);
    barEndX = xClamp(qint64(barEndX) + dx);
}

// Places the leading signs, then the events, then the trailing signs, each from the one before it.
// The columns must already be sorted and have their bounds and durations, and the widgets must
// know their column and their predecessor in the row; Layout sees to all of this before the call.
void TNotationBar::DivisionsSpace(const TNotationScore *score, int shortest, bool barRestsDraw, int fixedWidth,
                                  int minSpacing)
{
    // Every layout of every bar comes here: the columns are sorted into buffers that
    // need no allocation for a bar of ordinary size.
    QVarLengthArray<TNotationDivision *, 8> leading;
    QVarLengthArray<TNotationDivision *, 32> events;
    QVarLengthArray<TNotationDivision *, 8> trailing;
    for (int i = 0; i < divisions.Count(); ++i) {
        TNotationDivision *column = Division(i);
        if (column->kind < NotationDivisionEvents)
            leading.append(column);
        else if (column->kind == NotationDivisionEvents)
            events.append(column);
        else
            trailing.append(column);
    }

    TNotationDivision *previous = nullptr;
    for (TNotationDivision *column : std::as_const(leading)) {
        columnPlaceAfter(column, previous, column->kind == RepeatLeftKind ? RepeatGap : SignGap);
        previous = column;
    }
    TNotationDivision *const lastLeading = previous;
    TNotationDivision *const firstTrailing = trailing.value(0, nullptr);

    if (events.isEmpty()) {
        // A fixed width wins over the room for a bar rest, and that over the plain gap. If the
        // last leading sign ends at 30 and bar rests are drawn, the left edge of the closing
        // column comes to 70.
        const int gap = fixedWidth > 0 ? fixedWidth : (barRestsDraw ? BarRestGap : SignGap);
        eventsStartX = lastLeading ? xClamp(qint64(lastLeading->x) + lastLeading->bounds.x2) : 0;
        if (firstTrailing)
            columnPlaceAfter(firstTrailing, lastLeading, gap);
    } else {
        eventsStartX = lastLeading ? xClamp(qint64(lastLeading->x) + rightReach(lastLeading)) : 0;

        // The first event column keeps clear of the leading signs and lets the first
        // widget of every row start at least WidgetGap from the bar start.
        TNotationDivision *first = events.first();
        const qint64 x0 = qint64(eventsStartX) + UnitDistance;
        // The larger of two needs wins: room for the left extent of the events, or the distance of
        // the rectangle's left edge. With eventsStartX 30, no left extent and a left edge of -8,
        // x0 is 36 and the shift max(6, 10), so the column stands at 46 and its edge at 38.
        qint64 shift = std::max<qint64>(qint64(first->LeftExtent()) + UnitDistance,
                                        FirstEventMinLeft - qint64(first->bounds.x1));
        // The right edge of the widgets placed so far.
        qint64 widgetsRight = 0;
        for (int w = 0; w < first->widgets.Count(); ++w) {
            const WidgetMetrics metrics =
                widgetMetrics(score, static_cast<const TNotationBarWidget *>(first->widgets.At(w)));
            qint64 left = x0 + shift - widgetAnchor(metrics, first);
            // A widget that would start too far left pushes the whole column. With x0 12, shift 6
            // and a centred widget of width 40, left is -2, the shift grows to 16 and the column
            // lands on 28.
            if (left < WidgetGap) {
                shift += WidgetGap - left;
                left = WidgetGap;
            }
            widgetsRight = std::max(widgetsRight, left + metrics.width);
        }
        columnMoveTo(first, x0 + shift);

        // In a bar of fixed width the offset alone decides where an event column stands; symbols
        // and widgets do not push the columns apart.
        if (fixedWidth > 0) {
            qint64 width = fixedWidth;
            const int meterLength = MeterLength();
            // A bar of irregular length gets its share of the width: 200 units for a meter of 96
            // ticks become 50 for a bar of 24.
            if (irregularBarLength != 0 && meterLength > 0)
                width = width * irregularBarLength / meterLength;
            width = std::clamp<qint64>(width, 0, LayoutMaxX);
            // Read before the loop, because the loop moves the first column as well.
            const qint64 start = first->x;
            for (TNotationDivision *column : std::as_const(events)) {
                // With a width of 200 and a length of 96 ticks, the column at offset 48 stands 100
                // units after the start.
                const qint64 along = laidOutLength > 0 ? width * column->offset / laidOutLength : 0;
                columnMoveTo(column, start + along);
            }
            const TNotationDivision *last = events.last();
            // The closing column stands at the full width, or further right if the last event
            // column and its trailing gap need more room.
            const qint64 trailingX =
                std::max(qint64(last->x) + rightReach(last) + FixedWidthTrailingGap, start + width);
            if (firstTrailing)
                columnMoveTo(firstTrailing, trailingX);
        } else {
            TNotationDivision *current = first;
            for (int i = 1; i < events.size(); ++i) {
                TNotationDivision *next = events.at(i);
                // The time between the two columns sets the distance. A running tie and the
                // caller's minimum can only raise it.
                qint64 distance = tickDistance(qint64(next->offset) - current->offset, shortest);
                if (membersHaveTie(current))
                    distance = std::max<qint64>(distance, TieDistance);
                distance = std::max<qint64>(distance, minSpacing);
                // With the current column at 50, a right reach of 10, a distance of 24 and a left
                // extent of 4, the next column is proposed at 88.
                const int candidate =
                    xClamp(qint64(current->x) + rightReach(current) + distance + next->LeftExtent());
                int x = candidate;
                next->Place(x);
                for (int w = 0; w < next->widgets.Count(); ++w) {
                    const auto *widget = static_cast<const TNotationBarWidget *>(next->widgets.At(w));
                    const WidgetMetrics metrics = widgetMetrics(score, widget);
                    qint64 left = qint64(x) - widgetAnchor(metrics, next);
                    // A widget must start at least WidgetGap from the bar start, or from the right
                    // edge of its predecessor in the row. With that edge at 115 the least left is
                    // 123; a centred widget of width 30 proposed at 130 would start at 115, so its
                    // column moves to 138.
                    qint64 least = WidgetGap;
                    const TNotationBarWidget *before = widget->previousInRow;
                    if (before && before->division)
                        least = widgetRightEdge(widgetMetrics(score, before), before->division) + WidgetGap;
                    if (left < least) {
                        x = xClamp(qint64(x) + least - left);
                        left = least;
                    }
                    widgetsRight = std::max(widgetsRight, left + metrics.width);
                }
                // Keeps how far the widgets pushed the next column, as zero or a negative number:
                // 130 proposed and 138 taken give -8. The value is stored on the column to the
                // left of the widened space.
                current->stretch = distanceClamp(qint64(candidate) - x);
                columnMoveTo(next, x);
                current = next;
            }

            if (firstTrailing) {
                // The last event has no following event to measure against, so its own shortest
                // duration counts, but no more than the ticks left before the closing column.
                const qint64 ticks =
                    std::min<qint64>(current->ShortestDuration(), qint64(firstTrailing->offset) - current->offset);
                const qint64 reach = rightReach(current);
                const qint64 beyond = reach - current->bounds.x2;
                // A reach of less than 7 beyond the rectangle counts as the plain sign gap, a
                // larger one as itself. With 24 ticks and a shortest note of 12, a reach of 3
                // gives 12 + 6 = 18 and one of 10 gives 22.
                qint64 gap = tickDistance(ticks, shortest) + (beyond < 7 ? SignGap : beyond);
                // The bar ends clear of every widget.
                if (qint64(current->x) + gap + reach < widgetsRight)
                    gap = widgetsRight - reach - current->x;
                columnPlaceAfter(firstTrailing, current, gap);
            }
        }
    }

    // Starts at the second trailing column, since the first was placed with the events. Here the
    // sign before the gap decides its size, while among the leading signs it is the sign after it.
    for (int i = 1; i < trailing.size(); ++i) {
        const TNotationDivision *before = trailing.at(i - 1);
        columnPlaceAfter(trailing.at(i), before, before->kind == RepeatRightKind ? RepeatGap : SignGap);
    }

    const int count = divisions.Count();
    if (count > 0) {
        const TNotationDivision *last = Division(count - 1);
        barEndX = xClamp(qint64(last->x) + rightReach(last));
    } else {
        barEndX = eventsStartX;
    }
}

// Centres the events in added room: leading signs stay, events take half and trailing signs the
// whole. For 20 units that is 10 and 20; an odd 15 gives 7 and 15.
void TNotationBar::DivisionsSpreadSingle(int dx)
{
    const int count = divisions.Count();
    int n = 0;
    while (n < count && Division(n)->kind < NotationDivisionEvents)
        ++n;
    for (; n < count && Division(n)->kind == NotationDivisionEvents; ++n)
        columnMoveBy(Division(n), dx / 2);
    for (; n < count; ++n)
        columnMoveBy(Division(n), dx);
}

// Turns the stored stretches into moves with a running sum. Stretches of 4 and 6 on two event
// columns and 5 on the closing one move them by 0, 4 and 15. The stretches are not cleared, so a
// second call moves the columns again.
void TNotationBar::DivisionWidthsApply()
{
    qint64 sum = 0;
    for (int n = 0; n < divisions.Count(); ++n) {
        TNotationDivision *column = Division(n);
        // A negative stretch, as the spacing stores when widgets push a column, counts as zero
        // here.
        const qint64 stretch = std::max(column->stretch, 0);
        // A trailing column's stretch lies before it and so moves the column itself; that of any
        // other column lies after it and moves only those that follow.
        if (column->kind > NotationDivisionEvents) {
            sum += stretch;
            columnMoveBy(column, sum);
        } else {
            columnMoveBy(column, sum);
            sum += stretch;
        }
    }
}

int TNotationBar::EventDivisionCount() const
{
    int count = 0;
    for (int n = 0; n < divisions.Count(); ++n)
        if (Division(n)->kind == NotationDivisionEvents)
            ++count;
    return count;
}

// Rebuilds the columns from nothing. The lengths come first because the measures need
// laidOutLength to collect their symbols, and the spacing comes last because it reads the order,
// bounds and durations of the finished columns.
void TNotationBar::Layout(TNotationScore *score, const TNotationPartList &parts, bool spaceLastEvent,
                          bool barRestsDraw, int fixedWidth, int minSpacing, int barIndex)
{
    // The measures' voices as their layouts found them: ContentLength and ShortestDuration.
    const bool withOwnLength = !(score && score->sizeBarsToEvents);
    laidOutLength = withOwnLength ? Length() : 0;
    int contentEnd = 0;
    int shortest = 0;
    for (int i = 0; i < MeasureCount(); ++i) {
        const TNotationMeasure *measure = Measure(i);
        int end = 0;
        int value = 0;
        if (measure->voicesLaidOut) {
            end = measure->laidOutEnd;
            value = measure->laidOutShortest;
            if (notationLayoutChecked()) {
                notationLayoutCheck(end == measure->VoicesEndOffset(), "a measure's end offset");
                notationLayoutCheck(value == measure->ShortestDuration(), "a measure's shortest duration");
            }
        } else {
            end = measure->VoicesEndOffset();
            value = measure->ShortestDuration();
        }
        laidOutLength = std::max(laidOutLength, end);
        contentEnd = std::max(contentEnd, end);
        // Zero means that a measure has no duration to offer, so it must not win as the shortest.
        if (value > 0 && (shortest == 0 || value < shortest))
            shortest = value;
    }

    divisions.Recycle();
    // It points at a column of the previous layout and must not outlive the recycling.
    endColumn = nullptr;
    barLine.highlighted = false;
    tiesIntoNext = false;

    const QRgb black = QColorConstants::Black.rgba();
    const QRgb plain = notationDisabledColor().rgba();
    for (int i = 0; i < MeasureCount(); ++i) {
        TNotationMeasure *measure = Measure(i);
        // If there are fewer parts than measures, the bar's own flags alone decide which signs the
        // measure shows.
        const TNotationPart *part = i < parts.Count() ? parts.Part(i) : nullptr;
        measure->y = 0;
        measure->showClef = clefShown && (!part || part->clefDraw);
        measure->showKeySig = keyShown && (!part || part->keySigDraw);
        measure->showTimeSig = timeShown && (!part || part->timeSigDraw);
        measure->repeatLeft = repeatLeft;
        measure->repeatRight = repeatRight;
        measure->SymbolsCollect(&divisions, laidOutLength);
        // One measure with a visible colour other than black and the disabled colour is enough to
        // highlight the whole line.
        const QColor &lineColour = measure->barLineColor;
        if (lineColour.alpha() != 0 && lineColour.rgba() != black && lineColour.rgba() != plain)
            barLine.highlighted = true;
        if (measure->tieOut)
            tiesIntoNext = true;
    }

    // Gives the end of the content an event column, so that the cursor can be placed behind the
    // last note of an unfinished bar.
    if (spaceLastEvent)
        endColumn = divisions.DivisionGet(NotationDivisionEvents, contentEnd);

    barLine.bar = this;
    barLine.x = 0;
    barLine.y = 0;
    barLine.offset = laidOutLength;
    barLine.barLineType = barLineType;
    // Any height other than zero will do here, since BoundsUpdate builds no strokes for a line
    // without height. Draw replaces these ends with those of the staves. The highlighted flag is
    // already set, as the stroke thickness depends on it.
    barLine.top = 0;
    barLine.bottom = 1;
    barLine.BoundsUpdate(false);
    divisions.DivisionGet(NotationDivisionBarEnd, laidOutLength)->Append(&barLine);

    // Each widget learns the one before it in its row, for the spacing.
    QHash<QPair<bool, int>, TNotationBarWidget *> lastInRow;
    for (int i = 0; i < WidgetCount(); ++i) {
        TNotationBarWidget *widget = Widget(i);
        widget->barIndex = barIndex;
        // The rows above and below the staff are counted separately, so the side is part of the
        // key.
        const QPair<bool, int> row(widget->above, widget->row);
        widget->previousInRow = lastInRow.value(row, nullptr);
        lastInRow.insert(row, widget);
        // A widget exactly at the end of the bar joins the bar line's column. An event column
        // there would take up room of its own.
        TNotationDivision *column = widget->offset == laidOutLength
                                        ? divisions.DivisionGet(NotationDivisionBarEnd, laidOutLength)
                                        : divisions.DivisionGet(NotationDivisionEvents, widget->offset);
        column->widgets.Append(widget);
        widget->division = column;
    }

    divisions.DivisionsSort();
    for (int n = 0; n < divisions.Count(); ++n)
        Division(n)->BoundsUpdate(false);
    divisions.DurationsSet();
    DivisionsSpace(score, shortest, barRestsDraw, fixedWidth, minSpacing);
}

// Belongs after the columns have their final x. The width is the right edge of the last column,
// and every measure gets the same width and bar rest position, so the staves stay aligned. The
// measures' bounds are renewed before the bar's own.
void TNotationBar::MeasureWidthsApply(bool barRestsDraw)
{
    divisions.BoundsUpdate(false);
    divisions.bounds.x1 = 0;
    const int count = divisions.Count();
    int width = 0;
    int restX = 0;
    if (count > 0) {
        const TNotationDivision *last = Division(count - 1);
        width = xClamp(qint64(last->x) + last->bounds.x2);
        restX = divisions.EventsMiddle(width);
    }
    for (int i = 0; i < MeasureCount(); ++i) {
        TNotationMeasure *measure = Measure(i);
        measure->width = width;
        measure->barRestX = restX;
        // The flag can only switch a bar rest off; when it is true, each measure keeps its own
        // decision.
        if (!barRestsDraw)
            measure->barRestDraw = false;
        measure->BoundsUpdate(false);
    }
    BoundsUpdate(false);
}

// Changes the room behind the last event while leading signs and events stay where they are.
void TNotationBar::TrailingDivisionsShift(int dx)
{
    const int count = divisions.Count();
    int n = 0;
    while (n < count && Division(n)->kind <= NotationDivisionEvents)
        ++n;
    for (; n < count; ++n)
        columnMoveBy(Division(n), dx);
}
