/*
 * Keeps the rectangles of placed items in step with their positions: the move methods shift both
 * together, while RectUpdate measures a text again.
 */
#include "notation/symbols/notation_placed_items.h"

#include "notation/fonts/notation_glyph_slots_p.h"
#include "notation/fonts/notation_glyph_table.h"
#include "notation/fonts/notation_text_fonts.h"

TNotationRect dotsRect(int count, int x, int y)
{
    // The first dot is included before the loop. For three dots at x = 0 the glyph is placed at 3,
    // 10 and 17.
    TNotationRect rect = glyphBoundingRect(DotGlyph).Translated(x + 3, y - 4);
    for (int i = 1; i < count; ++i)
        rect.Unite(glyphBoundingRect(DotGlyph).Translated(x + 3 + 7 * i, y - 4));
    return rect;
}

TNotationRect glyphPlacedRect(const TNotationGlyphItem &item)
{
    return glyphBoundingRect(item.glyph).Translated(item.x, item.y);
}

TNotationRect TNotationCircleItem::RectFromRadius() const
{
    return {x - radius, y - radius, x + radius, y + radius};
}

void TNotationGlyphItem::MoveBy(int dx, int dy)
{
    x += dx;
    y += dy;
    rect.Translate(dx, dy);
}

void TNotationLineItem::MoveByHorizontal(int dx, int dy)
{
    // Here a and b are both x coordinates; in a vertical line b is a y, so the two moves are not
    // interchangeable.
    a += dx;
    b += dx;
    c += dy;
    rect.Translate(dx, dy);
}

void TNotationLineItem::MoveByVertical(int dx, int dy)
{
    a += dx;
    b += dy;
    c += dy;
    rect.Translate(dx, dy);
}

void TNotationTextItem::RectUpdate()
{
    TNotationPoint offset;
    rect = textBoundingRect(text, font, offset).Translated(x, y);
    offsetX = offset.x;
    offsetY = offset.y;
}
