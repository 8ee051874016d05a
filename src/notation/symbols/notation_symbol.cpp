/*
 * Places symbols in their parent, colours them and gathers their bounds. The bounds helpers first
 * give a glyph, line or text item its own rectangle and then unite it with the symbol's bounds,
 * which PlaceBelow and PlaceRightOf later read to set symbols edge to edge. Bounds therefore have
 * to be current before placing.
 */
#include "notation/symbols/notation_symbol.h"

#include "notation/canvas/canvas.h"
#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_placed_items.h"
#include "notation/symbols/notation_symbol_list.h"

void TNotationSymbol::BackgroundDraw(TCanvas *canvas, int dx, int dy)
{
    if (backgroundColor == QColorConstants::Transparent)
        return;
    canvas->RectFill(dx + x + bounds.x1, dy + y + bounds.y1, bounds.Width(), bounds.Height(), backgroundColor);
}

void TNotationSymbol::BoundsAddGlyph(TNotationGlyphItem &item)
{
    item.rect = glyphPlacedRect(item);
    BoundsAdd(item.rect);
}

void TNotationSymbol::BoundsAddGlyphAt(TNotationGlyphItem &item, int x, int y, int glyph)
{
    item.x = x;
    item.y = y;
    item.glyph = glyph;
    BoundsAddGlyph(item);
}

void TNotationSymbol::BoundsAddHorizontalLine(TNotationLineItem &item, bool add)
{
    // Both ends a and b belong to the line, so the right edge is b + 1: a line from 10 to 19 at c
    // = 5 with thickness 2 gives (10, 5, 20, 7).
    item.rect = TNotationRect(item.a, item.c, item.b + 1, item.c + item.thickness);
    if (add)
        BoundsAdd(item.rect);
}

void TNotationSymbol::BoundsAddLine(TNotationLineItem &item, int x, int y1, int y2, int thickness)
{
    item.a = x;
    item.b = y1;
    item.c = y2;
    item.thickness = thickness;
    BoundsAddVerticalLine(item);
}

void TNotationSymbol::BoundsAddText(TNotationTextItem &item, bool add)
{
    item.RectUpdate();
    if (add)
        BoundsAdd(item.rect);
}

void TNotationSymbol::BoundsAddVerticalLine(TNotationLineItem &item)
{
    item.rect = TNotationRect(item.a, item.b, item.a + item.thickness, item.c + 1);
    BoundsAdd(item.rect);
}

void TNotationSymbol::BoundsUpdate(bool)
{
    // The base class has no content to measure, so its bounds become empty, ready for the
    // BoundsAdd calls.
    bounds = {};
}

void TNotationSymbol::ColorSet(const QColor &colour)
{
    color = colour;
}

void TNotationSymbol::Draw(TCanvas *, int, int)
{
}

void TNotationSymbol::HighlightSet(bool on, bool foreground, const QColor &colour, TNotationSymbolList *list)
{
    // The two highlight kinds exclude each other: setting one resets the other's colour. The
    // fields are written directly, not through ColorSet, so highlighting a list does not recolour
    // its items.
    highlighted = on;
    backgroundColor = (on && !foreground) ? colour : QColorConstants::Transparent;
    color = (on && foreground) ? colour : normalColor;
    if (!list)
        return;
    // Looking the symbol up first keeps it from being listed twice when the highlight is switched
    // on again.
    const int index = list->IndexOf(this);
    if (on && index < 0)
        list->Append(this);
    else if (!on && index >= 0)
        list->TakeAt(index);
}

void TNotationSymbol::HighlightDefaultSet(bool on)
{
    HighlightSet(on, false, notationHighlightColor(), nullptr);
}

void TNotationSymbol::MoveBy(int dx, int dy)
{
    x += dx;
    y += dy;
}

void TNotationSymbol::PlaceBelow(const TNotationSymbol *previous, int gap)
{
    // Moves relative to the current y, so a second call shifts again. With y = 0, gap 5, own top
    // -4 and a previous symbol at 10 whose bottom is 30, y becomes 5 + 40 + 4 = 49, which puts the
    // top edge at 45.
    if (previous)
        y += gap + (previous->y + previous->bounds.y2) - bounds.y1;
    else
        y += gap - bounds.y1;
}

void TNotationSymbol::PlaceRightOf(const TNotationSymbol *previous, int gap)
{
    if (previous)
        x += gap + (previous->x + previous->bounds.x2) - bounds.x1;
    else
        x += gap - bounds.x1;
}
