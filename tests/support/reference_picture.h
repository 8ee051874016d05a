#pragma once

#include <QtCore/QtGlobal>
#include <QtGui/QImage>

// The share of pixels whose grey level differs by more than a quarter of the range; 1 when
// the sizes differ. Pictures compared with a tolerance: font hinting may move single
// pixels, not whole controls.
inline double differingShare(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 1.0;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64)
                ++differing;
    return double(differing) / (qint64(a.width()) * a.height());
}
