#pragma once

#include "notation/model/notation_rect.h"

#include <QtGui/QColor>

class TCanvas;
class TNotationSymbolList;
struct TNotationGlyphItem;
struct TNotationLineItem;
struct TNotationTextItem;

// Every drawable object of a score. A symbol sits at a position in its parent and
// knows its bounding rectangle relative to that position; it is drawn at an offset that
// the caller passes down. Coordinates are score units.
class TNotationSymbol
{
public:
    TNotationSymbol() = default;
    TNotationSymbol(const TNotationSymbol &) = default;
    TNotationSymbol &operator=(const TNotationSymbol &) = default;
    virtual ~TNotationSymbol() = default;

    // The drawing colour; the normal colour stays.
    virtual void ColorSet(const QColor &colour);
    virtual void Draw(TCanvas *canvas, int dx, int dy);
    // Fills the bounds with the background colour unless it is transparent.
    virtual void BackgroundDraw(TCanvas *canvas, int dx, int dy);
    virtual void BoundsUpdate(bool recompute);

    // Empty or invalid bounds become r; valid bounds grow to include r (r itself is not
    // tested, so an empty r at (0, 0) stretches them to that point).
    void BoundsAdd(const TNotationRect &r)
    {
        if (bounds.IsValid())
            bounds.Unite(r);
        else
            bounds = r;
    }
    void BoundsAddGlyph(TNotationGlyphItem &item);
    void BoundsAddGlyphAt(TNotationGlyphItem &item, int x, int y, int glyph);
    // A horizontal line item: rectangle (a, c, b + 1, c + thickness), added when asked.
    void BoundsAddHorizontalLine(TNotationLineItem &item, bool add);
    // Fills a vertical line item at x from y1 to y2 (both included) and adds it.
    void BoundsAddLine(TNotationLineItem &item, int x, int y1, int y2, int thickness);
    void BoundsAddText(TNotationTextItem &item, bool add);
    void BoundsAddVerticalLine(TNotationLineItem &item);
    int Height() const { return bounds.Height(); }
    // Highlight on or off in the notation highlight colour, in the background.
    void HighlightDefaultSet(bool on);
    // On in the foreground draws the symbol in colour; on in the background fills behind
    // it; off returns to the normal colour. A given list records the highlighted symbols.
    void HighlightSet(bool on, bool foreground, const QColor &colour, TNotationSymbolList *list);
    void MoveBy(int dx, int dy);
    // Moves the symbol down by gap + previous's bottom edge (in the parent) - its own
    // top; a symbol at 0 then starts gap below previous (below the origin without one).
    void PlaceBelow(const TNotationSymbol *previous, int gap);
    // The horizontal counterpart of PlaceBelow.
    void PlaceRightOf(const TNotationSymbol *previous, int gap);
    int Width() const { return bounds.Width(); }

    // Ticks from the start of the bar, for symbols that sit at a bar position.
    qint32 offset = 0;
    QColor backgroundColor = QColorConstants::Transparent;
    QColor normalColor = QColorConstants::Black;
    bool highlighted = false;
    // The origin in the parent's coordinates.
    qint32 x = 0;
    qint32 y = 0;
    QColor color = QColorConstants::Black;
    TNotationRect bounds;
};
