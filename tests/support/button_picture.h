#pragma once

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

// What a button draws, looked at as the user sees it on light paper.
namespace TButtonPicture {

// The pixels inside the widget's frame (4 pixels in from each side) that are not near
// white, the widget drawn on white: where it paints nothing it is transparent.
inline int inkedInside(QWidget &widget)
{
    QImage picture(widget.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.drawPixmap(0, 0, widget.grab());
    }
    int inked = 0;
    for (int y = 4; y < picture.height() - 4; ++y)
        for (int x = 4; x < picture.width() - 4; ++x)
            inked += qGray(picture.pixel(x, y)) < 225 ? 1 : 0;
    return inked;
}

} // namespace TButtonPicture
