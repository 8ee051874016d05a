#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QImage>

// Pictures drawn as SVG in the repository (the on-screen instruments and the microphone)
// and rasterised here at their own size and, where asked, at double size as "@2x".
struct TVectorPicture
{
    QString name;   // file name under images/controllers, without extension
    QByteArray format; // "png", "jpg", or "svg" to ship the drawing itself
    bool doubleSize = false;
};

namespace VectorPictures {

const QList<TVectorPicture> &table();
// The drawing rendered at scale times its own size; fatal when it cannot be read.
QImage render(const QString &svgPath, int scale, bool opaque);

} // namespace VectorPictures
