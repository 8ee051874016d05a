#include "notation/model/notation_score.h"

#include "content/music/notation_ticks.h"
#include "notation/bar/notation_bar.h"
#include "notation/canvas/canvas.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event_colors.h"
#include "notation/system/notation_staff.h"
#include "notation/system/notation_system.h"

namespace {

// Marks stand on a base line below the staff: expected taps are strokes ending 2 units
// above it, recorded taps triangles whose apex is 13 units above it.
constexpr int StrokeGap = 2;
constexpr int MissedStrokeTop = 13;
constexpr int ExpectedStrokeTop = 23;
constexpr int TriangleApex = 13;
constexpr int TriangleHeight = 11;
constexpr int TriangleHalfWidth = 5;
// From the end of the bar's header to the bar's first tick.
constexpr int FirstTickX = 18;

// The width a bar's ticks spread over: the score's bar spacing, shortened for a partial
// bar in proportion to its length.
double tapWidth(const TNotationBar *bar, int spacing)
{
    if (bar->irregularBarLength > 0 && bar->MeterLength() > 0)
        return double(spacing) * bar->irregularBarLength / bar->MeterLength();
    return spacing;
}

} // namespace

void TNotationScore::TapItemsSet(int part, const QSharedPointer<Tapping::TapList> &items)
{
    if (part < 0 || part >= parts.Count())
        return;
    Part(part)->records = items;
}

void TNotationScore::TapMarksDraw(TCanvas *canvas, int part)
{
    GeometryEnsure();
    if (part < 0 || part >= parts.Count())
        return;
    const QSharedPointer<Tapping::TapList> items = Part(part)->records;
    if (!items || items->isEmpty() || bars.Count() == 0)
        return;

    canvas->Save();
    canvas->AntialiasedSet(true);
    for (const Tapping::TapItem &item : std::as_const(*items)) {
        const int b = item.drawBarIndex;
        if (b < 0 || b >= bars.Count())
            continue;
        const auto *bar = static_cast<const TNotationBar *>(bars.At(b));
        const TNotationSystem *system = bar->system;
        if (!system || part >= system->StaffCount() || bar->MeasureCount() == 0 || bar->Length() <= 0)
            continue;
        const TNotationStaff *staff = system->Staff(part);
        const TNotationMeasure *lastMeasure = bar->Measure(bar->MeasureCount() - 1);
        // The taps count in the theory layer's ticks, the bar in the score's own.
        const int offset = ticks1024ToNotation(item.drawBarOffset);
        const int x = system->x + bar->x + bar->eventsStartX + FirstTickX
                      + int(offset * tapWidth(bar, currentBarSpacing) / bar->Length());
        const int y = staff->bounds.y2 + staff->y + system->y - lastMeasure->spaceBelowExtra;
        if (item.question) {
            if (item.result == Tapping::Tap_Missed)
                canvas->LineDrawSolid(x, y - MissedStrokeTop, x, y - StrokeGap, 3, notationTapResultColor(item.result));
            else
                canvas->LineDrawSolid(x, y - ExpectedStrokeTop, x, y - StrokeGap, 1,
                                      notationTapResultColor(Tapping::Tap_Unknown));
        } else {
            canvas->TriangleFill(x, y - TriangleApex, TriangleHeight, TriangleHalfWidth,
                                 notationTapResultColor(item.result));
        }
    }
    canvas->Restore();
}
