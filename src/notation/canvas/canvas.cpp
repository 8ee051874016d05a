/*
 * Adds the owner's offset to placed items and passes the result on to the virtual drawing
 * functions, so a canvas class implements only those.
 */
#include "notation/canvas/canvas.h"

#include "notation/fonts/notation_glyph_slots_p.h"
#include "notation/symbols/notation_placed_items.h"

void TCanvas::CircleDrawAt(int dx, int dy, const TNotationCircleItem &item, const QColor &colour)
{
    EllipseDraw(dx + item.rect.x1, dy + item.rect.y1, item.rect.Width(), item.rect.Height(), 1, colour,
                Qt::transparent);
}

void TCanvas::DotsDraw(int dx, int dy, int count, int x, int y, const QColor &colour)
{
    // Three dots at x = 10 land at 13, 20 and 27, plus dx; a count of 0 or less draws nothing.
    for (int i = 0; i < count; ++i)
        GlyphDraw(dx + x + 3 + 7 * i, dy + y - 4, DotGlyph, colour);
}

void TCanvas::GlyphDrawAt(int dx, int dy, const TNotationGlyphItem &item, const QColor &colour)
{
    GlyphDraw(dx + item.x, dy + item.y, item.glyph, colour);
}

void TCanvas::HorizontalLineDraw(int dx, int dy, const TNotationLineItem &item, const QColor &colour)
{
    // c is the upper edge, while the line is drawn along its middle: c = 10 with thickness 4 gives
    // y = 12, plus dy.
    const int y = dy + item.c + item.thickness / 2;
    LineDraw(dx + item.a, y, dx + item.b, y, item.thickness, colour, Qt::SolidLine);
}

void TCanvas::LineDrawSolid(int x1, int y1, int x2, int y2, int width, const QColor &colour)
{
    LineDraw(x1, y1, x2, y2, width, colour, Qt::SolidLine);
}

void TCanvas::RectFillAt(int dx, int dy, const TNotationRect &rect, const QColor &colour)
{
    RectFill(dx + rect.x1, dy + rect.y1, rect.Width(), rect.Height(), colour);
}

void TCanvas::VerticalLineDraw(int dx, int dy, const TNotationLineItem &item, const QColor &colour)
{
    // Here a is the left edge and b to c the vertical span, whereas a horizontal line runs from a
    // to b.
    const int x = dx + item.a + item.thickness / 2;
    LineDraw(x, dy + item.b, x, dy + item.c, item.thickness, colour, Qt::SolidLine);
}
