/*
 * Lists the pictures to produce from SVG drawings and turns one drawing into pixels. table() says
 * for each picture which drawing it comes from, its format, place and scale; render() takes a path
 * and a scale and knows nothing of the table, so the caller joins the two.
 */
#include "vector_pictures.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

namespace VectorPictures {

// A name is not a unique key: "guitar" appears once as a full-size jpg and once as a half-size png
// with its own output path.
const QList<TVectorPicture> &table()
{
    static const QList<TVectorPicture> pictures = {
        {QStringLiteral("pianowhite"), "png", true, QString(), 1.0},
        {QStringLiteral("pianowhite_touch"), "png", true, QString(), 1.0},
        {QStringLiteral("pianoblack"), "png", true, QString(), 1.0},
        {QStringLiteral("pianoblack_touch"), "png", true, QString(), 1.0},
        {QStringLiteral("guitar"), "jpg", true, QString(), 1.0},
        {QStringLiteral("guitar_notebutton_blue"), "png", false, QString(), 1.0},
        {QStringLiteral("guitar_notebutton_black"), "png", false, QString(), 1.0},
        {QStringLiteral("microphone"), "svg", false, QString(), 1.0},
        // The guitar in a scroll area (normal skin): the neck and markers at half size.
        {QStringLiteral("guitar"), "png", false, QStringLiteral("images/guitar"), 0.5},
        {QStringLiteral("guitar_notebutton_blue"), "png", false, QStringLiteral("images/guitar_notebutton_blue"), 0.5},
        {QStringLiteral("guitar_notebutton_black"), "png", false, QStringLiteral("images/guitar_notebutton_black"), 0.5},
        // The start-up pictures of Zentoria and Yarvela, which their about boxes show too.
        {QStringLiteral("splash_cloud"), "png", false, QStringLiteral("images/splash_cloud"), 1.0},
        {QStringLiteral("splash_yarvela"), "png", false, QStringLiteral("images/splash_yarvela"), 1.0},
        // Zentoria's logo and wordmark at the right of the main toolbar.
        {QStringLiteral("Zentoria-Hero-DARK-RGB_8bit"), "png", true,
         QStringLiteral("images/main_toolbar/Zentoria-Hero-DARK-RGB_8bit"), 1.0},
        {QStringLiteral("header_wordmark_zen"), "svg", false, QStringLiteral("images/main_toolbar/header_wordmark_zen"),
         1.0},
        // Yarvela's, in its green.
        {QStringLiteral("Yarvela-Hero-DARK-RGB_8bit"), "png", true,
         QStringLiteral("images/main_toolbar/Yarvela-Hero-DARK-RGB_8bit"), 1.0},
        {QStringLiteral("header_wordmark_yar"), "svg", false, QStringLiteral("images/main_toolbar/header_wordmark_yar"),
         1.0},
    };
    return pictures;
}

QImage render(const QString &svgPath, double scale, bool opaque)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        qFatal("Cannot read the drawing %s", qPrintable(svgPath));
    // Rounded to whole pixels: a drawing 25 wide at scale 0.5 gives 12.5 and so 13.
    const QSize size = (QSizeF(renderer.defaultSize()) * scale).toSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    image.fill(opaque ? Qt::black : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The target is the rounded size, so the drawing is stretched by a fraction of a pixel rather
    // than leaving a bare edge.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    // Painting uses premultiplied alpha; the result has plain alpha, or none when opaque.
    return image.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}

} // namespace VectorPictures
