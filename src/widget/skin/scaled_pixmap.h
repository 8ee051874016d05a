#pragma once

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QPixmap>

// The pixmap of an image file for a device pixel ratio: the "@2x" file from a ratio of
// 2 on when there is one. With a size, the image is rendered at that size times the
// ratio and marked with the ratio, so it shows at the given logical size.
QPixmap loadScaledPixmap(const QString &path, double ratio, const QSize &size);

// The "@2x" file name of an image file: "@2x" before the last ".".
QString doubleResolutionPath(const QString &path);
