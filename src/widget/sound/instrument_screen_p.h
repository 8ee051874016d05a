#pragma once

#include <QtCore/QSize>

class QImage;
class QWidget;

// Where a floating instrument window sizes its pictures from: the pixel-ratio class
// (1 or 2) and the screen size of its parent's native window.
struct TInstrumentScreen
{
    int pixelScale = 1;
    QSize screenSize;

    static TInstrumentScreen of(const QWidget *widget);
    // The width the pictures may take on this screen: 75 % of a wide screen, 50 pixels
    // less on a narrow one, less again so that the picture takes at most a quarter of
    // the screen height. Not positive when the screen is unknown.
    double availableWidth(double pictureHeight) const;
};

// Loads one picture for the pixel-ratio class: the "@2x" file at 2.
QImage loadScaledPicture(const QString &base, const QString &extension, int pixelScale);
// Centres a tool window horizontally on the available area of its parent's screen,
// with its frame's bottom 20 pixels above that area's bottom.
void placeAboveScreenBottom(QWidget *window);
