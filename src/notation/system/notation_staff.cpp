/*
 * Measures and draws one part's row; the measures are placed by their widths, while their bounds
 * give the row's extent.
 */
#include "notation/system/notation_staff.h"

#include "notation/canvas/canvas.h"
#include "notation/measure/notation_measure.h"

TNotationStaff::~TNotationStaff()
{
    label.text.clear();
}

void TNotationStaff::BoundsUpdate(bool recompute)
{
    bounds = {};
    int runningX = measuresX;
    for (int i = 0; i < Count(); ++i) {
        TNotationMeasure *measure = MeasureAt(i);
        if (recompute)
            measure->BoundsUpdate(true);
        BoundsAdd(measure->bounds.Translated(measure->x + runningX, measure->y));
        // Advances by width, not by bounds, so a measure whose drawing sticks out overlaps its
        // neighbour instead of pushing it along.
        runningX += measure->width;
    }
}

void TNotationStaff::Draw(TCanvas *canvas, int dx, int dy)
{
    if (label.text.isEmpty())
        return;
    canvas->TextItemDraw(dx + x, dy + y, label, labelColor);
}

TNotationMeasure *TNotationStaff::MeasureAt(int n) const
{
    return static_cast<TNotationMeasure *>(At(n));
}
