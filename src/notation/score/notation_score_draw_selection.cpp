#include "notation/model/notation_score.h"

#include "notation/bar/notation_bar.h"
#include "notation/canvas/canvas.h"
#include "notation/measure/notation_measure.h"
#include "notation/symbols/notation_colors.h"
#include "notation/system/notation_system.h"

#include <algorithm>

namespace {

// The bar's first event column that starts after offset; null when none does.
const TNotationDivision *eventColumnAfter(const TNotationBar *bar, int offset)
{
    for (int n = 0; n < bar->DivisionCount(); ++n) {
        const TNotationDivision *column = bar->Division(n);
        if (column->kind == NotationDivisionEvents && column->offset > offset)
            return column;
    }
    return nullptr;
}

} // namespace

TNotationSystem *TNotationScore::DrawSystemOf(int barIndex, int part) const
{
    GeometryEnsure();
    if (barIndex < 0 || barIndex >= bars.Count() || part < 0 || part >= parts.Count())
        return nullptr;
    const auto *bar = static_cast<const TNotationBar *>(bars.At(barIndex));
    if (part >= bar->MeasureCount() || !bar->system || systems.IndexOf(bar->system) < 0)
        return nullptr;
    return part < bar->system->StaffCount() ? bar->system : nullptr;
}

int TNotationScore::RowsBandHeight(bool above) const
{
    int height = 0;
    for (const TNotationWidgetRow &row : above ? rowsAbove : rowsBelow)
        height += row.EffectiveHeight() + 4;
    return height;
}

void TNotationScore::SelectionDraw(TCanvas *canvas)
{
    const TNotationSystem *first = DrawSystemOf(selection.firstBar, selection.firstPart);
    const TNotationSystem *last = DrawSystemOf(selection.lastBar, selection.lastPart);
    if (!first || !last || !DrawSystemOf(selection.firstBar, selection.lastPart)
        || !DrawSystemOf(selection.lastBar, selection.firstPart))
        return;
    if (selection.firstPart != selection.lastPart || first == last) {
        SelectionFrameDraw(canvas);
        return;
    }
    // One staff over several lines of music: a frame on every line, each around the
    // bars of its own line.
    const TNotationSelection stored = selection;
    const int firstSystem = systems.IndexOf(first);
    const int lastSystem = systems.IndexOf(last);
    for (int i = firstSystem; i <= lastSystem; ++i) {
        const auto *system = static_cast<const TNotationSystem *>(systems.At(i));
        if (system->BarCount() == 0)
            continue;
        selection.firstBar = std::max(stored.firstBar, bars.IndexOf(system->BarAt(0)));
        selection.firstOffset = i == firstSystem ? stored.firstOffset : 0;
        selection.lastBar = std::min(stored.lastBar, bars.IndexOf(system->LastBar()));
        selection.lastOffset = i == lastSystem ? stored.lastOffset : -1;
        if (DrawSystemOf(selection.firstBar, selection.firstPart) && DrawSystemOf(selection.lastBar, selection.lastPart))
            SelectionFrameDraw(canvas);
    }
    selection = stored;
}

void TNotationScore::SelectionFrameDraw(TCanvas *canvas)
{
    GeometryEnsure();
    const TNotationSelection &s = selection;
    const auto *firstBar = static_cast<const TNotationBar *>(bars.At(s.firstBar));
    const auto *lastBar = static_cast<const TNotationBar *>(bars.At(s.lastBar));
    const TNotationSystem *first = firstBar->system;
    const TNotationSystem *last = lastBar->system;
    const bool spansSystems = first != last;

    int top = 0;
    if (s.firstPart != 0) {
        const TNotationMeasure *measure = firstBar->Measure(s.firstPart);
        top = first->y + measure->bounds.y1 + measure->y;
    } else {
        top = first->bounds.y1 + first->y + 1 + RowsBandHeight(true);
    }
    int bottom = 0;
    if (s.lastPart == parts.Count() - 1) {
        bottom = last->bounds.y2 + last->y - 1 - RowsBandHeight(false);
    } else {
        const TNotationMeasure *measure = lastBar->Measure(s.lastPart);
        bottom = last->y + measure->bounds.y2 + measure->y;
    }

    // Over a line break the frame starts at the next line's first bar.
    const TNotationBar *leftBar = firstBar;
    const TNotationSystem *leftSystem = first;
    if (spansSystems) {
        const auto *next = static_cast<const TNotationSystem *>(systems.At(systems.IndexOf(first) + 1));
        if (next && next->BarCount() > 0) {
            leftSystem = next;
            leftBar = next->BarAt(0);
        }
    }
    const int leftBarX = leftSystem->x + leftBar->x;
    int left = leftBarX + 2;
    if (const TNotationDivision *column = leftBar->DivisionAt(s.firstOffset)) {
        if (s.firstOffset == 0 && justified == TNotationJustifyNS::JustifySingleMiddle)
            left = leftBarX + 2 + leftBar->eventsStartX;
        else
            left = leftBarX + column->bounds.x1 + column->x - 6;
    }

    int right = last->x + lastBar->x + lastBar->bounds.x2;
    const TNotationDivision *after = s.lastOffset >= 0 ? eventColumnAfter(lastBar, s.lastOffset) : nullptr;
    if (after)
        right = last->x + lastBar->x + after->x + after->bounds.x1;
    if (barSpacing > 0 && spansSystems && s.firstBar == 0 && s.lastBar == bars.Count() - 1) {
        // The whole score over several lines: the frame ends with the last full line.
        const int lastSystem = systems.IndexOf(last);
        const auto *previous = lastSystem > 0 ? static_cast<const TNotationSystem *>(systems.At(lastSystem - 1)) : nullptr;
        if (previous && previous->BarCount() > 0) {
            const TNotationBar *bar = previous->LastBar();
            right = previous->x + bar->x + bar->bounds.x2;
        }
    }

    const bool clearing = mouseMode == TNotationMouseModeNS::SelectToDelete
                          || mouseMode == TNotationMouseModeNS::SelectToClear;
    const QColor colour = clearing ? notationNormalColor() : playPositionColor;
    canvas->RectDraw(left, top, right - left - 7, bottom - top + 1, 2, colour, Qt::transparent);
}
