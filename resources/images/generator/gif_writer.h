#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtGui/QImage>

// Writes a looping animated GIF (GIF89a) from frames of equal size. Qt reads GIFs
// but cannot write them, and the wait animations must be GIFs for QMovie. Every
// pixel is reduced to one fixed palette (a 6x6x6 colour cube and some greys), and
// pixels less than half opaque become the transparent index.
class TGifWriter
{
public:
    TGifWriter(int width, int height, int delayCentiseconds);

    void addFrame(const QImage &frame);
    QByteArray toByteArray() const;

private:
    QByteArray encodeFrame(const QImage &frame) const;

    int mWidth;
    int mHeight;
    int mDelay;
    QList<QByteArray> mFrames;
};
