/*
 * Derives the state pictures from the finished normal image, so that no variant needs drawing code
 * of its own. disabled, pressed and white pass a colour function to mapPixels; hovered instead
 * blurs the alpha channel into a glow and paints the picture over it. The input image is left
 * unchanged.
 */
#include "image_variants.h"

#include <QtGui/QPainter>

#include <vector>

namespace ImageVariants {

namespace {

template<typename F>
QImage mapPixels(const QImage &normal, F f)
{
    // Format_ARGB32 is not premultiplied, so f sees the real colour and can change alpha on its
    // own.
    QImage image = normal.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = f(line[x]);
    }
    return image;
}

// Two passes of a box blur over the alpha channel approximate a gaussian glow.
std::vector<int> blurredAlpha(const QImage &image, int radius)
{
    const int w = image.width(), h = image.height();
    std::vector<int> alpha(size_t(w) * h), temp(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[size_t(y) * w + x] = qAlpha(line[x]);
    }
    const int span = 2 * radius + 1;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Samples beyond the border count as zero: qBound keeps the index valid and the
                // comparison factor cancels the value.
                int sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += alpha[size_t(y) * w + qBound(0, x + k, w - 1)] * (x + k >= 0 && x + k < w);
                temp[size_t(y) * w + x] = sum / span;
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += temp[size_t(qBound(0, y + k, h - 1)) * w + x] * (y + k >= 0 && y + k < h);
                alpha[size_t(y) * w + x] = sum / span;
            }
    }
    return alpha;
}

} // namespace

QImage disabled(const QImage &normal)
{
    return mapPixels(normal, [](QRgb c) {
        const int grey = qGray(c);
        // Maps grey 0 to 255 onto 110 to 220. Full opacity drops to 114.
        const int light = 110 + grey * 110 / 255;
        return qRgba(light, light, light, qAlpha(c) * 45 / 100);
    });
}

QImage hovered(const QImage &normal, qreal scale)
{
    const QImage base = normal.convertToFormat(QImage::Format_ARGB32);
    // The radius is 2 at scale 1 and 3 at scale 2.
    const std::vector<int> alpha = blurredAlpha(base, qMax(1, qRound(1.5 * scale)));
    QImage glow(base.size(), QImage::Format_ARGB32);
    // Doubling strengthens the blurred alpha: 60 gives 120, and 128 or more is capped at 255.
    for (int y = 0; y < glow.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(glow.scanLine(y));
        for (int x = 0; x < glow.width(); ++x)
            line[x] = qRgba(0x72, 0x9f, 0xcf, qMin(255, alpha[size_t(y) * glow.width() + x] * 2));
    }
    // The blending is done on a premultiplied image, and the result then returns to straight alpha
    // like the other variants.
    QImage result = glow.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    painter.drawImage(0, 0, base);
    painter.end();
    return result.convertToFormat(QImage::Format_ARGB32);
}

QImage pressed(const QImage &normal)
{
    // Each channel keeps 72 percent, so 200 becomes 144.
    return mapPixels(normal, [](QRgb c) {
        return qRgba(qRed(c) * 72 / 100, qGreen(c) * 72 / 100, qBlue(c) * 72 / 100, qAlpha(c));
    });
}

QImage white(const QImage &normal)
{
    return mapPixels(normal, [](QRgb c) { return qRgba(255, 255, 255, qAlpha(c)); });
}

} // namespace ImageVariants
