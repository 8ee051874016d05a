/*
 * Paints the frames of a turning hourglass in two runs: first the sand flows while the glass
 * stands still, then the full glass turns over. Every frame is painted from scratch by paintFrame
 * from a share of sand and an angle, so no frame depends on another. Shapes are laid out on a
 * square of 100 units and scaled to the wanted size.
 */
#include "hourglass_animation.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace {

constexpr int kRunFrames = 14;
constexpr int kTurnFrames = 5;

QPainterPath glassPath()
{
    QPainterPath glass;
    glass.moveTo(28, 16);
    glass.lineTo(72, 16);
    glass.cubicTo(72, 36, 54, 42, 53, 50);
    glass.cubicTo(54, 58, 72, 64, 72, 84);
    glass.lineTo(28, 84);
    glass.cubicTo(28, 64, 46, 58, 47, 50);
    glass.cubicTo(46, 42, 28, 36, 28, 16);
    glass.closeSubpath();
    return glass;
}

// Sand left in the upper bulb and piled in the lower one, for a share run of 0 to 1.
void paintSand(QPainter &p, const QPainterPath &glass, qreal run, const QColor &sand)
{
    QPainterPath top;
    // The sand's surface sinks from 16 to the neck at 50. At a run of 0.5 it stands at 33 with 17
    // units of sand below; clipping to the glass gives it the curved sides.
    top.addRect(QRectF(0, 16 + 34 * run, 100, 34 * (1 - run)));
    p.fillPath(glass.intersected(top), sand);
    QPainterPath pile;
    const qreal height = 30 * run;
    pile.moveTo(20, 84);
    pile.lineTo(20, 84 - height * 0.55);
    // The curve's peak lies at 84 - height * 0.9, the mean of the side level and the control
    // point. The falling stream below ends at that same height, so these factors belong together.
    pile.quadTo(50, 84 - height * 1.25, 80, 84 - height * 0.55);
    pile.lineTo(80, 84);
    pile.closeSubpath();
    p.fillPath(glass.intersected(pile), sand);
    // No stream is drawn before the sand starts or after it has run out, which includes all the
    // turning frames.
    if (run > 0 && run < 1) {
        p.setPen(QPen(sand, 2.2));
        p.drawLine(QPointF(50, 50), QPointF(50, 84 - height * 0.9));
    }
}

QImage paintFrame(int size, qreal run, qreal angle, const QColor &sand, const QColor &frame)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 100.0, size / 100.0);
    // Moves the centre to the origin and back, so that the rotation turns the glass about (50,
    // 50).
    p.translate(50, 50);
    p.rotate(angle);
    p.translate(-50, -50);
    const QPainterPath glass = glassPath();
    // The order matters: the pale glass lies under the sand, the outline over both, and the frame
    // covers the outline's top and bottom edges.
    p.fillPath(glass, QColor(255, 255, 255, 230));
    paintSand(p, glass, run, sand);
    p.setPen(QPen(frame.lighter(150), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(frame);
    p.drawRoundedRect(QRectF(20, 8, 60, 9), 3, 3);
    p.drawRoundedRect(QRectF(20, 83, 60, 9), 3, 3);
    p.drawRect(QRectF(23, 16, 4, 67));
    p.drawRect(QRectF(73, 16, 4, 67));
    p.end();
    return image;
}

} // namespace

QList<QImage> hourglassFrames(int size, const QColor &sand, const QColor &frame)
{
    QList<QImage> frames;
    // Dividing by one less than the count makes the first frame exactly 0 and the last exactly 1.
    for (int i = 0; i < kRunFrames; ++i)
        frames.append(paintFrame(size, qreal(i) / (kRunFrames - 1), 0, sand, frame));
    // Turned upside down, a full lower bulb is a full upper one again.
    for (int i = 1; i <= kTurnFrames; ++i)
        frames.append(paintFrame(size, 1.0, 180.0 * i / (kTurnFrames + 1), sand, frame));
    // The turn adds 30, 60, 90, 120 and 150 degrees. It skips 0 and 180, since those positions are
    // already shown by the last and first frames of the run, which makes 19 frames in all.
    return frames;
}
