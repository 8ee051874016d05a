#pragma once

#include <QtCore/QList>
#include <QtGui/QColor>
#include <QtGui/QImage>

// The frames of the wait animation: sand runs from the upper bulb into the lower one,
// then the glass turns over, which brings it back to the first frame.
QList<QImage> hourglassFrames(int size, const QColor &sand, const QColor &frame);
