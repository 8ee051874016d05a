#pragma once

#include "screenshot_suffix.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

// The widget as drawn, in device pixels, saved beside the test program for review on the
// X server runs (which name a suffix); the offscreen run saves nothing.
inline QImage instrumentShot(QWidget *widget, const QString &name)
{
    const QImage image = widget->grab().toImage();
    const QString suffix = kdScreenshotSuffix();
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png")));
    return image;
}

// Lightness of a device pixel at a logical position.
inline int lightnessAt(const QImage &image, double x, double y)
{
    const qreal ratio = image.devicePixelRatio();
    return QColor(image.pixel(int(x * ratio), int(y * ratio))).lightness();
}
