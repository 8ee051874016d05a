/*
 * Carries out the canvas operations on a QPainter supplied from outside, which has to stay valid
 * while the canvas is used. Pens, brushes and fonts live in the painter, so what one call sets
 * stays for the next unless the method saves and restores it. PointDraw relies on this for its pen
 * and TextDraw for its font, while glyphs, lines and text items set their own.
 */
#include "notation/canvas/canvas_qt.h"

#include "notation/fonts/notation_glyph_table.h"
#include "notation/fonts/notation_slur_path.h"
#include "notation/fonts/notation_text_fonts.h"
#include "notation/symbols/notation_placed_items.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygon>
#include <QtGui/QTextDocument>
#include <QtGui/QTransform>

namespace {

// The breve head: the character with two thin bars on each side.
constexpr int BreveGlyph = 55;
// The arrowhead at the ends of lines with heads.
constexpr int ArrowheadGlyph = 62;

QString glyphText(const TNotationGlyph &glyph)
{
    // A single QChar, so the code has to fit into 16 bits.
    return QString(QChar(glyph.code));
}

} // namespace

TCanvasQt::TCanvasQt(QPainter *painter)
    : mPainter(painter)
{
}

void TCanvasQt::AntialiasedSet(bool on)
{
    mPainter->setRenderHint(QPainter::Antialiasing, on);
    // Text stays smoothed even when shapes are drawn without antialiasing.
    mPainter->setRenderHint(QPainter::TextAntialiasing, true);
}

void TCanvasQt::EllipseDraw(int x, int y, int width, int height, int penWidth, const QColor &penColour,
                            const QColor &fillColour)
{
    mPainter->setPen(QPen(QBrush(penColour), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    mPainter->setBrush(QBrush(fillColour));
    mPainter->drawEllipse(x, y, width, height);
}

void TCanvasQt::FontSet(const QFont &font)
{
    mPainter->setFont(font);
}

void TCanvasQt::GlyphDraw(int x, int y, int glyph, const QColor &colour)
{
    const TNotationGlyph &g = notationGlyph(glyph);
    // An undefined glyph draws nothing and leaves pen and font untouched.
    if (!g.IsDefined())
        return;
    mPainter->setPen(colour);
    mPainter->setFont(g.font);
    const int left = x + g.bounds.x1 + g.xOffset;
    if (glyph != BreveGlyph) {
        mPainter->drawText(left, y + g.yOffset, glyphText(g));
        return;
    }
    // The character moves 2 to the right to make room for the bars. With left = 100 and right =
    // 120 they stand at 100, 102, 117 and 119.
    mPainter->drawText(left + 2, y + g.yOffset, glyphText(g));
    const int half = g.bounds.Height() / 2;
    // Below a scale of 0.8 the rounding would leave the bars short at the top.
    const int top = y + g.yOffset - half - (ScaleFactor() < 0.8 ? 1 : 0);
    const int bottom = y + g.yOffset + half;
    const int right = x + g.bounds.x2 + g.xOffset;
    for (int barX : {left, left + 2, right - 3, right - 1})
        LineDraw(barX, top, barX, bottom, 1, colour, Qt::SolidLine);
}

void TCanvasQt::GlyphRotatedDraw(int x, int y, const QColor &colour, double angle, double shift)
{
    const TNotationGlyph &g = notationGlyph(ArrowheadGlyph);
    if (!g.IsDefined())
        return;
    mPainter->setFont(g.font);
    // The point of the glyph that lands on (x, y), turned with it.
    const QPointF pivot = QTransform().rotate(angle).map(QPointF(3.0 * ScaleFactor(), g.bounds.y1 * 0.5 + shift));
    mPainter->save();
    mPainter->setPen(colour);
    // Moving by the target minus the turned pivot, then rotating, puts the pivot exactly on (x,
    // y). At angle 0 and scale 1, with bounds.y1 = -8 and shift 0, the pivot is (3, -4), so the
    // text starts at (x - 3, y + 4).
    mPainter->translate(x - pivot.x(), y - pivot.y());
    mPainter->rotate(angle);
    mPainter->drawText(QPointF(0, 0), glyphText(g));
    mPainter->restore();
}

bool TCanvasQt::IsAntialiased() const
{
    return mPainter->testRenderHint(QPainter::Antialiasing);
}

void TCanvasQt::LineDraw(int x1, int y1, int x2, int y2, int width, const QColor &colour, int penStyle)
{
    // A cosmetic pen keeps staff and stem lines sharp at the usual zoom levels.
    const int penWidth = (width == 1 && ScaleFactor() <= 2.0) ? 0 : width;
    // Width 0 is Qt's cosmetic pen, one pixel wide at every scale. A line of width 1 is thus one
    // pixel at scale 1.5 but three at scale 3.
    mPainter->setPen(QPen(QBrush(colour), penWidth, Qt::PenStyle(penStyle), Qt::FlatCap, Qt::BevelJoin));
    mPainter->drawLine(x1, y1, x2, y2);
}

void TCanvasQt::PathFill(const QPainterPath &path, const QColor &colour)
{
    mPainter->fillPath(path, QBrush(colour));
}

void TCanvasQt::PenSet(const QColor &colour)
{
    mPainter->setPen(QPen(colour));
}

void TCanvasQt::PixmapDraw(const QPixmap &pixmap, int x, int y)
{
    mPainter->drawPixmap(x, y, pixmap);
}

void TCanvasQt::PointDraw(int x, int y)
{
    mPainter->drawPoint(x, y);
}

void TCanvasQt::RectDraw(int x, int y, int width, int height, int penWidth, const QColor &penColour,
                         const QColor &fillColour)
{
    mPainter->setPen(QPen(QBrush(penColour), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    mPainter->setBrush(QBrush(fillColour));
    mPainter->drawRect(x, y, width, height);
}

void TCanvasQt::RectFill(int x, int y, int width, int height, const QColor &colour)
{
    mPainter->fillRect(x, y, width, height, QBrush(colour));
}

void TCanvasQt::Restore()
{
    mPainter->restore();
}

void TCanvasQt::Save()
{
    mPainter->save();
}

void TCanvasQt::Scale(double sx, double sy)
{
    mPainter->scale(sx, sy);
}

double TCanvasQt::ScaleFactor() const
{
    // The vertical factor of the transform. A rotation changes this entry, so GlyphRotatedDraw
    // reads it before turning the painter.
    return mPainter->worldTransform().m22();
}

void TCanvasQt::SlurDraw(int x1, int y1, int x2, int y2, bool above, const QColor &colour, int type)
{
    QPainterPath path;
    slurPath(x1, y1, x2, y2, above, path, type);
    // Saving the state brings back the previous antialiasing setting after the slur.
    mPainter->save();
    mPainter->setRenderHint(QPainter::Antialiasing, true);
    mPainter->fillPath(path, QBrush(colour));
    mPainter->restore();
}

void TCanvasQt::TextDocumentDraw(int x, int y, QTextDocument *document)
{
    mPainter->save();
    // drawContents paints from the origin, so the origin is moved to (x, y).
    mPainter->translate(x, y);
    document->drawContents(mPainter);
    mPainter->restore();
}

void TCanvasQt::TextDraw(int x, int y, const QString &text)
{
    // A default pen, black and 1 wide, replaces whatever PenSet chose.
    mPainter->setPen(QPen());
    mPainter->drawText(x, y, text);
}

void TCanvasQt::TextItemDraw(int dx, int dy, const TNotationTextItem &item, const QColor &colour)
{
    const TNotationTextFont *font = notationTextFont(item.font);
    if (!font)
        return;
    mPainter->setFont(font->font);
    // User fonts carry their own colour.
    mPainter->setPen(item.font >= TNotationFontRoleNS::FontUser ? font->colour : colour);
    const QPoint point(dx + item.x + item.offsetX, dy + item.y + item.offsetY);
    // For such fonts the point is the start of the baseline; for the others it is the top left
    // corner of a box in which the text is aligned.
    if (font->baselineText) {
        mPainter->drawText(point, item.text);
        return;
    }
    const QRect box(point, QSize(item.rect.Width(), item.rect.Height()));
    // With TextDontClip, text larger than the box is not cut off at its edges.
    mPainter->drawText(box, int(font->boxAlignment | Qt::AlignTop) | Qt::TextDontClip, item.text);
}

void TCanvasQt::TextRectDraw(int x, int y, int width, int height, int flags, const QString &text)
{
    mPainter->setPen(QPen());
    mPainter->drawText(QRect(x, y, width, height), flags, text);
}

void TCanvasQt::Translate(double dx, double dy)
{
    mPainter->translate(dx, dy);
}

void TCanvasQt::TriangleFill(int x, int y, int height, int halfWidth, const QColor &colour)
{
    mPainter->setPen(Qt::NoPen);
    mPainter->setBrush(QBrush(colour));
    // Apex (10, 20), height 6 and halfWidth 4 give the base corners (13, 26) and (7, 26), each
    // halfWidth - 1 away from the middle.
    const QPolygon triangle({QPoint(x, y), QPoint(x + halfWidth - 1, y + height), QPoint(x - halfWidth + 1, y + height)});
    mPainter->drawPolygon(triangle, Qt::OddEvenFill);
}
