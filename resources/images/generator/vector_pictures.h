#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QImage>

// Pictures drawn as SVG in the repository (the on-screen instruments, the microphone, the start-up
// picture and the product's logo and wordmark) and rasterised here at their own size and, where
// asked, at double size as "@2x".
struct TVectorPicture
{
    QString name;      // the drawing's file name, without extension
    QByteArray format; // "png", "jpg", or "svg" to ship the drawing itself
    bool doubleSize = false;
    // Where the picture goes under the resources, without extension; empty for
    // images/controllers/<name>. Scaled by baseScale (the "@2x" file by twice that).
    QString output;
    double baseScale = 1.0;
};

namespace VectorPictures {

const QList<TVectorPicture> &table();
// The drawing rendered at scale times its own size; fatal when it cannot be read.
QImage render(const QString &svgPath, double scale, bool opaque);

} // namespace VectorPictures
