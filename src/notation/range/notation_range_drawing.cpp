#include "notation/range/notation_range_list.h"

#include "notation/canvas/canvas.h"

#include <QtCore/QDebug>
#include <QtCore/QMetaEnum>

namespace Notation {

namespace {

// Hairpins: lines 2 units wide whose open end is 12 units across.
constexpr int HairpinWidth = 2;
constexpr int HairpinOpening = 12;
constexpr int HairpinHalf = HairpinOpening / 2;
// Slur shapes of the canvas: the flatter one between neighbouring notes.
constexpr int SlurAdjacent = 1;
constexpr int SlurSpanning = 2;

// The two lines of a hairpin that opens towards the end (crescendo) or the start.
void hairpinDraw(TCanvas *canvas, const RangeGeometry &g, bool above, bool opening, const QColor &colour)
{
    const int x1 = g.start.x;
    const int y1 = g.start.y;
    const int x2 = g.end.x;
    const int y2 = g.end.y;
    // The side away from the staff: up above it, down below it.
    const int out = above ? -1 : 1;
    // The closed end lies half the opening away from the staff side of the open end.
    if (opening) {
        const int closed = y1 + out * HairpinHalf;
        canvas->LineDraw(x1, closed, x2, y2 + (above ? -HairpinOpening : 0), HairpinWidth, colour, Qt::SolidLine);
        canvas->LineDraw(x1, closed, x2, y2 + (above ? 0 : HairpinOpening), HairpinWidth, colour, Qt::SolidLine);
    } else {
        const int closed = y2 + out * HairpinHalf;
        canvas->LineDraw(x1, y1 + (above ? -HairpinOpening : 0), x2, closed, HairpinWidth, colour, Qt::SolidLine);
        canvas->LineDraw(x1, y1 + (above ? 0 : HairpinOpening), x2, closed, HairpinWidth, colour, Qt::SolidLine);
    }
}

} // namespace

void RangeList::rangesDraw(TCanvas *canvas) const
{
    const QMetaEnum meta = QMetaEnum::fromType<RangeType>();
    for (const Range &range : ranges) {
        RangeGeometry geometry;
        if (!rangeGeometry(range, geometry))
            continue;
        qDebug() << "Range.draw:  type" << meta.valueToKey(int(range.rangeType));
        canvas->Save();
        canvas->AntialiasedSet(true);
        switch (range.rangeType) {
        case RangeType::Phrase:
            canvas->SlurDraw(geometry.start.x, geometry.start.y, geometry.end.x, geometry.end.y, range.above,
                             range.color, geometry.adjacent ? SlurAdjacent : SlurSpanning);
            break;
        case RangeType::Crescendo:
            hairpinDraw(canvas, geometry, range.above, true, range.color);
            break;
        case RangeType::Decrescendo:
            hairpinDraw(canvas, geometry, range.above, false, range.color);
            break;
        }
        canvas->Restore();
    }
}

} // namespace Notation
