#pragma once

#include "notation/model/notation_rect.h"

#include <QtCore/QString>

// Items that symbols place and the canvas draws. Each keeps its placed rectangle in the
// owner's coordinates.

// A glyph of the music-font glyph table drawn at x, y.
struct TNotationGlyphItem
{
    void MoveBy(int dx, int dy);

    qint32 x = 0;
    qint32 y = 0;
    TNotationRect rect;
    qint32 glyph = 0;
};

struct TNotationCircleItem
{
    TNotationRect RectFromRadius() const;

    // The centre.
    qint32 x = 0;
    qint32 y = 0;
    TNotationRect rect;
    qint32 radius = 0;
};

// A horizontal line runs from a to b at height c; a vertical one at a from b to c.
struct TNotationLineItem
{
    void MoveByHorizontal(int dx, int dy);
    void MoveByVertical(int dx, int dy);

    qint32 a = 0;
    qint32 b = 0;
    qint32 c = 0;
    TNotationRect rect;
    qint32 thickness = 1;
};

// A text anchored at x, y in a text-font role; offsetX and offsetY say where it is drawn
// relative to the anchor.
struct TNotationTextItem
{
    // Measures the text in its font and places the rectangle at the anchor.
    void RectUpdate();

    qint32 x = 0;
    qint32 y = 0;
    TNotationRect rect;
    qint32 offsetX = 0;
    qint32 offsetY = 0;
    QString text;
    qint32 font = 2; // the part-name role
};

// The glyph's rectangle moved to the item's position; empty for an undefined glyph.
TNotationRect glyphPlacedRect(const TNotationGlyphItem &item);
// The rectangle of count augmentation dots (at least one), the first at (x + 3, y - 4)
// and each further one 7 units right.
TNotationRect dotsRect(int count, int x, int y);
