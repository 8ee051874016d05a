/*
 * Builds the strokes of a bar line and paints them. BoundsUpdate turns the type, height and
 * thickness unit into at most two strokes, and Draw repeats these for each run of staves in the
 * owning bar, with vertical ends taken from the staves. A new height or thickness reaches the
 * strokes only when BoundsUpdate runs again.
 */
#include "notation/bar/notation_bar_line.h"

#include "notation/bar/notation_bar.h"
#include "notation/canvas/canvas.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"

using namespace TBarLineTypeNS;

void TNotationBarLine::BoundsUpdate(bool)
{
    bounds = {};
    // The count is also the next free slot in lines, so it must restart here or a second build
    // would write past the two slots.
    lineCount = 0;
    if (top == bottom)
        return;
    const int u = ThicknessUnit();
    const auto add = [this](int lineX, int thickness) {
        BoundsAddLine(lines[lineCount], lineX, top, bottom, thickness);
        ++lineCount;
    };
    switch (barLineType) {
    case blSingle:
        add(0, u);
        break;
    case blDouble:
        add(0, u);
        add(4, u);
        break;
    case blDoubleThickLeft:
        add(0, 4 * u);
        add(7, u);
        break;
    case blDoubleThickRight:
        add(0, u);
        add(4, 4 * u);
        break;
    case blNone:
        // No stroke, but the line keeps its place in the bar.
        bounds = TNotationRect(0, top, u, bottom);
        break;
    default:
        break;
    }
}

void TNotationBarLine::Draw(TCanvas *canvas, int dx, int dy)
{
    if (barLineType == blNone || top == bottom || lineCount == 0)
        return;
    const int ox = dx + x;
    const int oy = dy + y;
    if (!bar) {
        for (int i = 0; i < lineCount; ++i)
            canvas->VerticalLineDraw(ox, oy, lines[i], color);
        return;
    }
    // Staves of one part group share a stroke; the stroke breaks between groups.
    const int count = bar->MeasureCount();
    int first = 0;
    while (first < count) {
        const TNotationMeasure *head = bar->Measure(first);
        // With part groups 1, 1 and 2 the first run covers staves 0 and 1 and the second only
        // staff 2.
        int last = first;
        while (last + 1 < count && bar->Measure(last + 1)->partGroup == head->partGroup)
            ++last;
        // The first staff of a run decides the colour for the whole run, and a transparent one
        // leaves the run undrawn.
        if (head->barLineColor.alpha() != 0) {
            const QColor colour = Coloured() ? QColor(Qt::red) : head->barLineColor;
            const int runTop = head->StaffTopY();
            const int runBottom = bar->Measure(last)->StaffBottomY();
            for (int i = 0; i < lineCount; ++i) {
                // Works on a copy, so the built strokes keep their own ends for the next run.
                TNotationLineItem stroke = lines[i];
                stroke.b = runTop;
                stroke.c = runBottom;
                canvas->VerticalLineDraw(ox, oy, stroke, colour);
            }
        }
        first = last + 1;
    }
}

int TNotationBarLine::ThicknessUnit() const
{
    const bool marked = Coloured() || entered;
    return marked && (barLineType == blSingle || barLineType == blNone) ? 2 : 1;
}
