#pragma once

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <algorithm>

// Where the sign of a written ornament picture stands against its note: one note with its
// stem up on a five-line staff, the sign above it (and an accidental above the sign).
namespace TOrnamentSignPicture {

namespace Detail {

inline bool ink(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 170;
}

// The inked pixels joined to the start, side by side or corner to corner, within rows 0 to
// lastRow, as their bounding box.
inline QRect component(const QImage &image, QPoint start, int lastRow, QList<bool> &seen)
{
    QRect box(start, start);
    QList<QPoint> open{start};
    seen[start.y() * image.width() + start.x()] = true;
    while (!open.isEmpty()) {
        const QPoint p = open.takeLast();
        box = box.united(QRect(p, p));
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
            const QPoint next = p + QPoint(dx, dy);
            if (next.x() < 0 || next.y() < 0 || next.x() >= image.width() || next.y() > lastRow)
                continue;
            const qsizetype index = next.y() * image.width() + next.x();
            if (seen[index] || !ink(image, next.x(), next.y()))
                continue;
            seen[index] = true;
            open.append(next);
            }
        }
    }
    return box;
}

} // namespace Detail

// Empty when the sign stands clear of the note's stem, centred over the notehead; else what
// is wrong. A stroke on the stem reads as the stem going on: the lower mordent then looks
// like the upper one.
inline QString signClearOfTheStem(const QImage &picture)
{
    using namespace Detail;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // The staff lines: rows inked over most of the width.
    QList<QPair<int, int>> lines;
    for (int y = 0; y < image.height(); ++y) {
        int inked = 0;
        for (int x = 0; x < image.width(); ++x)
            inked += ink(image, x, y) ? 1 : 0;
        if (inked < image.width() * 6 / 10)
            continue;
        if (!lines.isEmpty() && lines.constLast().second == y - 1)
            lines.last().second = y;
        else
            lines.append({y, y});
    }
    if (lines.size() != 5)
        return QStringLiteral("%1 staff lines, not 5").arg(lines.size());
    const double space = (lines.at(1).first + lines.at(1).second - lines.at(0).first - lines.at(0).second) / 2.0;
    // Above the staff the stem is the rightmost ink just over the top line.
    const int lastRow = lines.at(0).first - 2;
    int stemX = -1;
    for (int x = image.width() - 1; x >= 0 && stemX < 0; --x) {
        if (ink(image, x, lastRow))
            stemX = x;
    }
    if (stemX < 0)
        return QStringLiteral("no stem above the staff");
    QList<bool> seen(qsizetype(image.width()) * image.height(), false);
    const QRect stem = component(image, QPoint(stemX, lastRow), lastRow, seen);
    if (stem.width() > 0.4 * space)
        return QStringLiteral("the sign touches the stem: the stem's ink above the staff is %1 px wide, a staff space %2 px")
            .arg(stem.width())
            .arg(space);
    // The sign: the ink above the staff that reaches down neither to it nor to the stem (the
    // clef's top reaches the staff).
    QRect sign;
    for (int y = 0; y < lastRow; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (seen[y * image.width() + x] || !ink(image, x, y))
                continue;
            const QRect part = component(image, QPoint(x, y), lastRow, seen);
            if (part.bottom() < lastRow)
                sign = sign.united(part);
        }
    }
    if (sign.isNull())
        return QStringLiteral("no sign above the stem");
    if (stem.top() - sign.bottom() - 1 < 0.25 * space)
        return QStringLiteral("the sign comes down to the stem's end: %1 px between them, a staff space %2 px")
            .arg(stem.top() - sign.bottom() - 1)
            .arg(space);
    // Over the notehead, left of the stem by about half a head.
    const double centre = (sign.left() + sign.right()) / 2.0;
    if (centre > stem.left() - 0.3 * space || centre < stem.left() - 1.0 * space)
        return QStringLiteral("the sign's centre %1 is not over the notehead (the stem at %2, a staff space %3 px)")
            .arg(centre)
            .arg(stem.left())
            .arg(space);
    return {};
}

} // namespace TOrnamentSignPicture
