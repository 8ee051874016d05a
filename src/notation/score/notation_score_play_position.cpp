/*
 * Works out where the play position line stands and draws it when a canvas is given. The tick
 * position is first turned into a bar, then the part range gives the vertical extent and the
 * column under the tick the horizontal one.
 */
#include "notation/model/notation_score.h"

#include "notation/bar/notation_bar.h"
#include "notation/canvas/canvas.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/system/notation_system.h"

namespace {

// The line marks the column that starts up to this many ticks after the position, so
// that it reaches a note the moment the player does.
constexpr int ColumnLookAhead = 24;

} // namespace

// Returns false when there is no line to show, and the four results are written only once all
// checks have passed. A null canvas gives the rectangle without drawing.
bool TNotationScore::PlayPositionRect(TCanvas *canvas, int &top, int &bottom, int &left, int &right)
{
    GeometryEnsure();
    const int partCount = parts.Count();
    const int firstPart = playPositionFirstPart;
    const int lastPart = playPositionLastPart;
    if (!showPlayPosition || playPosition < 0 || bars.Count() == 0 || partCount == 0 || firstPart < 0
        || firstPart >= partCount || lastPart < 0 || lastPart >= partCount)
        return false;

    int barIndex = -1;
    int barStart = 0;
    for (int i = 0; i < bars.Count(); ++i) {
        const int length = static_cast<const TNotationBar *>(bars.At(i))->Length();
        // A tick on a bar line belongs to the later bar: with two bars of 9600 ticks, position
        // 9600 fails the first test and lands in the second bar.
        if (playPosition < barStart + length) {
            barIndex = i;
            break;
        }
        barStart += length;
    }
    if (barIndex < 0)
        return false;
    const auto *bar = static_cast<const TNotationBar *>(bars.At(barIndex));
    if (bar->MeasureCount() != partCount || barIndex >= Part(firstPart)->MeasureCount()
        || barIndex >= Part(lastPart)->MeasureCount())
        return false;
    const TNotationSystem *system = bar->system;
    if (!system || systems.IndexOf(system) < 0 || system->StaffCount() == 0)
        return false;

    if (firstPart != 0) {
        const TNotationMeasure *measure = bar->Measure(firstPart);
        top = measure->bounds.y1 + measure->y;
    } else {
        top = system->bounds.y1;
    }
    top += system->y + 5;
    if (lastPart == partCount - 1) {
        bottom = system->bounds.y2;
    } else {
        const TNotationMeasure *measure = bar->Measure(lastPart);
        bottom = measure->bounds.y2 + measure->y;
    }
    bottom += system->y - 5;

    left = system->x + bar->x;
    right = left;
    // DivisionAt takes ticks counted from the start of the bar, hence the subtraction.
    if (const TNotationDivision *column = bar->DivisionAt(playPosition - barStart + ColumnLookAhead)) {
        left += column->x + column->bounds.x1 - 2;
        right += column->x + column->bounds.x2;
    } else {
        // Without a column the rectangle falls back to a narrow strip at the bar's left edge.
        left += 2;
        right += 18;
    }

    if (canvas)
        canvas->LineDrawSolid(left, top, left, bottom, 2, playPositionColor);
    return true;
}
