/*
 * Places font glyphs, text, staff lines and SVG icons on a painter that the caller owns. Glyphs
 * and text are turned into outlines and filled as paths, so they can be fitted to a box by their
 * real shape instead of by font metrics. A missing icon or an empty outline stops the program at
 * once.
 */
#include "icon_painter.h"

#include <QtSvg/QSvgRenderer>

TIconPainter::TIconPainter(QPainter &painter, const TIconSources &sources)
    : mPainter(painter)
    , mSources(sources)
{
    // These hints are set on the caller's painter and stay on afterwards. The painter must outlive
    // this object.
    mPainter.setRenderHint(QPainter::Antialiasing);
    mPainter.setRenderHint(QPainter::TextAntialiasing);
    mPainter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QRectF TIconPainter::content()
{
    return QRectF(2, 2, kSize - 4, kSize - 4);
}

// A positive scale is an upper limit, used unless the box is too small; zero or less means fill
// the box. The proportions are kept: bounds of 50 by 100 in a box of 9 by 12 give 0.12, so the
// result is 6 by 12. Returns the area covered, which can be smaller than the box.
QRectF TIconPainter::fillPathInBox(QPainterPath path, const QRectF &box, qreal scale, const QColor &colour)
{
    const QRectF bounds = path.boundingRect();
    if (bounds.isEmpty())
        qFatal("Empty outline for a picture");
    const qreal fit = qMin(box.width() / bounds.width(), box.height() / bounds.height());
    const qreal s = scale > 0 ? qMin(scale, fit) : fit;
    QTransform t;
    // The steps act on the path in reverse: its centre goes to the origin, it is scaled, then
    // moved to the box's centre.
    t.translate(box.center().x(), box.center().y());
    t.scale(s, s);
    t.translate(-bounds.center().x(), -bounds.center().y());
    const QPainterPath placed = t.map(path);
    mPainter.fillPath(placed, colour);
    return placed.boundingRect();
}

QRectF TIconPainter::glyph(char32_t codePoint, const QRectF &box, qreal em, const QColor &colour)
{
    QFont font(mSources.musicFamily);
    // The outline is taken at 100 pixels, so em / 100 is the scale for the wanted size: an em of
    // 22 gives 0.22.
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, QString::fromUcs4(&codePoint, 1));
    return fillPathInBox(path, box, em > 0 ? em / 100.0 : 0, colour);
}

// Puts the glyph's own origin on the given point, without centring or fitting, so glyphs of one em
// keep their true relative sizes and baseline.
void TIconPainter::glyphAt(char32_t codePoint, const QPointF &origin, qreal em, const QColor &colour)
{
    QFont font(mSources.musicFamily);
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, QString::fromUcs4(&codePoint, 1));
    QTransform t;
    t.translate(origin.x(), origin.y());
    t.scale(em / 100.0, em / 100.0);
    mPainter.fillPath(t.map(path), colour);
}

void TIconPainter::staff(qreal top, qreal space, qreal left, qreal right)
{
    // Saved so that the caller's pen survives.
    mPainter.save();
    mPainter.setPen(QPen(TangoColour::aluminium5, 0.9));
    for (int i = 0; i < 5; ++i)
        mPainter.drawLine(QPointF(left, top + i * space), QPointF(right, top + i * space));
    mPainter.restore();
}

void TIconPainter::tango(const QString &relativePath, const QRectF &box)
{
    const QString file = mSources.tangoDir + QStringLiteral("/scalable/") + relativePath + QStringLiteral(".svg");
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        qFatal("Cannot read the icon %s", qPrintable(file));
    renderer.render(&mPainter, box);
}

void TIconPainter::text(const QString &text, const QRectF &box, bool serif, bool bold, bool italic,
                        const QColor &colour)
{
    QFont font(serif ? mSources.serifFamily : mSources.sansFamily);
    font.setPixelSize(100);
    font.setBold(bold);
    font.setItalic(italic);
    QPainterPath path;
    path.addText(0, 0, font, text);
    // Zero lets the text fill its box, so the letter size depends on the string.
    fillPathInBox(path, box, 0, colour);
}
