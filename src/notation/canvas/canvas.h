#pragma once

#include <QtGui/QColor>

class QFont;
class QPainterPath;
class QPixmap;
class QString;
class QTextDocument;
struct TNotationCircleItem;
struct TNotationGlyphItem;
struct TNotationLineItem;
struct TNotationRect;
struct TNotationTextItem;

// The drawing surface of notation. Symbols and the score draw only through it;
// coordinates are integers in the current user space.
class TCanvas
{
public:
    virtual ~TCanvas() = default;

    // The arrowhead glyph turned by angle degrees about (x, y); shift moves it across
    // the line.
    virtual void GlyphRotatedDraw(int x, int y, const QColor &colour, double angle, double shift) = 0;
    virtual void GlyphDraw(int x, int y, int glyph, const QColor &colour) = 0;
    virtual void TextDocumentDraw(int x, int y, QTextDocument *document) = 0;
    virtual void EllipseDraw(int x, int y, int width, int height, int penWidth, const QColor &penColour,
                             const QColor &fillColour) = 0;
    // penStyle is a Qt::PenStyle value.
    virtual void LineDraw(int x1, int y1, int x2, int y2, int width, const QColor &colour, int penStyle) = 0;
    virtual void PixmapDraw(const QPixmap &pixmap, int x, int y) = 0;
    virtual void PointDraw(int x, int y) = 0;
    virtual void RectDraw(int x, int y, int width, int height, int penWidth, const QColor &penColour,
                          const QColor &fillColour) = 0;
    // Apex at (x, y), base height below it (above for a negative height).
    virtual void TriangleFill(int x, int y, int height, int halfWidth, const QColor &colour) = 0;
    virtual void TextItemDraw(int dx, int dy, const TNotationTextItem &item, const QColor &colour) = 0;
    virtual void TextRectDraw(int x, int y, int width, int height, int flags, const QString &text) = 0;
    virtual void TextDraw(int x, int y, const QString &text) = 0;
    virtual void SlurDraw(int x1, int y1, int x2, int y2, bool above, const QColor &colour, int type) = 0;
    virtual void PathFill(const QPainterPath &path, const QColor &colour) = 0;
    virtual void RectFill(int x, int y, int width, int height, const QColor &colour) = 0;
    virtual void Save() = 0;
    virtual void Restore() = 0;
    virtual bool IsAntialiased() const = 0;
    virtual void AntialiasedSet(bool on) = 0;
    virtual void FontSet(const QFont &font) = 0;
    virtual void PenSet(const QColor &colour) = 0;
    virtual void Scale(double sx, double sy) = 0;
    virtual void Translate(double dx, double dy) = 0;
    virtual double ScaleFactor() const = 0;

    // Drawers of placed items at their owner's offset (dx, dy).
    void CircleDrawAt(int dx, int dy, const TNotationCircleItem &item, const QColor &colour);
    // count augmentation dots, the first at (x + 3, y - 4), 7 units apart.
    void DotsDraw(int dx, int dy, int count, int x, int y, const QColor &colour);
    void GlyphDrawAt(int dx, int dy, const TNotationGlyphItem &item, const QColor &colour);
    void HorizontalLineDraw(int dx, int dy, const TNotationLineItem &item, const QColor &colour);
    void LineDrawSolid(int x1, int y1, int x2, int y2, int width, const QColor &colour);
    void RectFillAt(int dx, int dy, const TNotationRect &rect, const QColor &colour);
    void VerticalLineDraw(int dx, int dy, const TNotationLineItem &item, const QColor &colour);
};
