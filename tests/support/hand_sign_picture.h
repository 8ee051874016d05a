#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>

// What a solfege hand-sign picture is drawn as: a hand on light paper, outlined in a dark
// line and filled with lighter colours, filling much of the picture; a flat grey block or a
// thin bar is none.
namespace THandSignPicture {

// Empty when the picture is such a drawing; else what it lacks.
inline QString drawingFault(const QImage &picture)
{
    if (picture.isNull())
        return QStringLiteral("no picture");
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    qint64 outline = 0;
    qint64 filled = 0;
    QRect drawn;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int lightness = QColor(image.pixel(x, y)).lightness();
            if (lightness >= 245)
                continue;
            drawn = drawn.united(QRect(x, y, 1, 1));
            if (lightness < 100)
                ++outline;
            else if (lightness >= 120)
                ++filled;
        }
    }
    const qint64 pixels = qint64(image.width()) * image.height();
    if (drawn.width() < image.width() * 3 / 10 || drawn.height() < image.height() * 3 / 10)
        return QStringLiteral("the drawing covers only %1x%2 of %3x%4")
            .arg(drawn.width())
            .arg(drawn.height())
            .arg(image.width())
            .arg(image.height());
    if (outline * 100 < pixels * 3)
        return QStringLiteral("%1 of %2 pixels are outline").arg(outline).arg(pixels);
    if (filled * 100 < pixels * 10)
        return QStringLiteral("%1 of %2 pixels are filled inside the outline").arg(filled).arg(pixels);
    return {};
}

} // namespace THandSignPicture
