/*
 * Measures, creates, places and deletes the editors that belong to the score's bar widgets.
 * Measuring feeds the tallest label of a row back into that row's height; placing turns a widget's
 * column and row top, both in score units, into a pixel position and records the editor's extent
 * in the widget's bounds. Measuring, creating and deleting share one walk over the bars, while
 * placing goes system by system because the row origins change with the system.
 */
#include "notation/widget/notation_widget.h"

#include "notation/bar/notation_bar.h"
#include "notation/bar/notation_bar_widget.h"
#include "notation/score/notation_score_row_gap_p.h"
#include "notation/symbols/notation_division.h"
#include "notation/system/notation_system.h"

#include <QtCore/QMap>
#include <QtCore/QPair>

#include <algorithm>
#include <cmath>

namespace {

// Runs f on every bar widget of the score, in bar order, then each bar's order.
template <typename F>
void barWidgetsEach(const TNotationScore &score, F f)
{
    for (int b = 0; b < score.BarCount(); ++b) {
        const TNotationBar *bar = score.BarAt(b);
        for (int i = 0; i < bar->WidgetCount(); ++i)
            f(bar->Widget(i));
    }
}

} // namespace

void TNotation::EditorsCreate()
{
    // The tallest label editor of each (side, row), in score units, for a label that may
    // be as wide as it needs.
    QMap<QPair<bool, int>, int> tallest;
    barWidgetsEach(*this, [&](TNotationBarWidget *widget) {
        const QWidget *display = widget->EditorWidget();
        if (widget->WidgetType() != TNotationBarWidgetTypeNS::bwtLabel || !display)
            return;
        // Adding 0.5 before rounding keeps the result from falling below the exact quotient, so
        // the row is not too low for its text: 45 pixels at a scale of 1.5 are 30 units and give
        // 31.
        const int h = int(std::round(display->heightForWidth(QWIDGETSIZE_MAX) / scaleFactor + 0.5));
        const QPair<bool, int> key(widget->above, widget->row);
        const auto found = tallest.constFind(key);
        tallest.insert(key, found == tallest.constEnd() ? h : std::max(*found, h));
    });
    for (auto it = tallest.constBegin(); it != tallest.constEnd(); ++it) {
        const bool above = it.key().first;
        const int row = it.key().second;
        // A widget may name a row that does not exist, hence the range check. A row that already
        // has this height is left alone.
        if (row >= 0 && row < RowCount(above) && Row(above, row).editorHeight != it.value())
            RowMeasuredHeightSet(above, row, it.value());
    }
}

void TNotation::EditorsDelete()
{
    barWidgetsEach(*this, [](TNotationBarWidget *widget) { widget->EditorDelete(); });
}

void TNotation::EditorsPlace()
{
    // Without rows on either side the row origins stay as they are.
    if (RowCount(true) == 0 && RowCount(false) == 0)
        return;
    const bool figuredChords = mouseMode == TNotationMouseModeNS::EditingFiguredChords;
    for (int i = 0; i < SystemCount(); ++i) {
        // RowTop below takes no system, so the origins must be those of this system before its
        // widgets are placed.
        const TNotationSystem *system = System(i);
        // The rows below end a gap above the system's bottom: passing the bottom less
        // one gap puts the origin the whole extent of the rows (gaps included) above it.
        RowOriginsSet(SystemTop(i, false), SystemBottom(i, false) - RowGap);
        if (i == 0)
            RowEditorsPlace(system->x);
        for (int b = 0; b < system->BarCount(); ++b) {
            const TNotationBar *bar = system->BarAt(b);
            for (int n = 0; n < bar->WidgetCount(); ++n) {
                TNotationBarWidget *widget = bar->Widget(n);
                if (!widget->editor)
                    continue;
                // A widget without a division of its own uses the one at its offset in the bar; if
                // there is none either, its editor stays where it was.
                const TNotationDivision *column = widget->division ? widget->division : bar->DivisionAt(widget->offset);
                if (!column)
                    continue;
                const bool rowExists = widget->row >= 0 && widget->row < RowCount(widget->above);
                const int align = rowExists ? Row(widget->above, widget->row).noteAlign : TNotationAlignNS::AlignCenter;
                const int e = widget->EditorWidth(ZoomFactor());
                const int f = figuredChords ? 0 : widget->BaselineOffset(scaleFactor);
                // h is how far the editor's left edge lies left of the column. With e = 60 and f =
                // 10, centring gives 25 and bounds of -25 to 35. Left alignment with a left extent
                // of 8 gives -2, so the edge starts 2 units right of the column; right alignment
                // with a right extent of 12 gives 48, so the editor ends at 12.
                int h = (e - f) / 2;
                if (align == TNotationAlignNS::AlignLeft)
                    h = column->LeftExtent() - f;
                else if (align == TNotationAlignNS::AlignRight)
                    h = e - column->RightExtent();
                widget->bounds.x1 = -h;
                widget->bounds.x2 = e - h;
                widget->EditorMove(UnitsToPixels(column->x + bar->x - h),
                                   UnitsToPixels(RowTop(widget->above, widget->row)));
            }
        }
    }
}

void TNotation::EditorsUpdate()
{
    barWidgetsEach(*this, [this](TNotationBarWidget *widget) { widget->EditorCreate(innerWidget, this); });
}
