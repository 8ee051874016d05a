#pragma once

#include <QtGui/QImage>

// Checks of red marks drawn on a white image whose score origin lies at (margin, margin).

inline bool inkIsRed(QRgb pixel)
{
    return qRed(pixel) > 150 && qGreen(pixel) < 140 && qBlue(pixel) < 140;
}

// Red ink within a pixel of the score point (x, y).
inline bool redNear(const QImage &image, int margin, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(margin + x + dx, margin + y + dy)
                && inkIsRed(image.pixel(margin + x + dx, margin + y + dy)))
                return true;
    return false;
}

// The score rows of column x that hold red ink.
inline QList<int> redRows(const QImage &image, int margin, int x)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (image.valid(margin + x, y) && inkIsRed(image.pixel(margin + x, y)))
            rows.append(y - margin);
    return rows;
}

inline int redCount(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += inkIsRed(image.pixel(x, y)) ? 1 : 0;
    return count;
}
