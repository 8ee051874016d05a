#include "vector_pictures.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

namespace VectorPictures {

const QList<TVectorPicture> &table()
{
    static const QList<TVectorPicture> pictures = {
        {QStringLiteral("pianowhite"), "png", true},
        {QStringLiteral("pianowhite_touch"), "png", true},
        {QStringLiteral("pianoblack"), "png", true},
        {QStringLiteral("pianoblack_touch"), "png", true},
        {QStringLiteral("guitar"), "jpg", true},
        {QStringLiteral("guitar_notebutton_blue"), "png", false},
        {QStringLiteral("guitar_notebutton_black"), "png", false},
        {QStringLiteral("microphone"), "svg", false},
    };
    return pictures;
}

QImage render(const QString &svgPath, int scale, bool opaque)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        qFatal("Cannot read the drawing %s", qPrintable(svgPath));
    const QSize size = renderer.defaultSize() * scale;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::black : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}

} // namespace VectorPictures
