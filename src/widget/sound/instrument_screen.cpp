/*
 * Finds the screen a floating instrument belongs to, limits its picture's width there, loads
 * pictures by pixel ratio and places the window.
 */
#include "widget/sound/instrument_screen_p.h"

#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

TInstrumentScreen TInstrumentScreen::of(const QWidget *widget)
{
    TInstrumentScreen result;
    result.pixelScale = widget->devicePixelRatio() >= 2 ? 2 : 1;
    if (widget->isWindow() && widget->parentWidget()) {
        // The native handle is null until the parent's window has been created; screenSize then
        // stays invalid and the widget's own ratio counts.
        const QWindow *native = widget->parentWidget()->window()->windowHandle();
        if (native) {
            result.pixelScale = native->devicePixelRatio() >= 2 ? 2 : 1;
            if (native->screen())
                result.screenSize = native->screen()->size();
        }
    }
    return result;
}

double TInstrumentScreen::availableWidth(double pictureHeight) const
{
    if (!screenSize.isValid())
        return -1;
    double avail = screenSize.width();
    if (avail > 1280)
        avail = avail * 0.75;
    else if (avail > 0)
        avail -= 50;
    const double quarterHeight = screenSize.height() / 4.0;
    // On a 1920 x 1080 screen the width starts at 1440. A picture 300 high exceeds the quarter
    // height of 270, so the result is 1440 * 270 / 300 = 1296.
    if (pictureHeight > quarterHeight)
        avail = avail * quarterHeight / pictureHeight;
    return avail;
}

QImage loadScaledPicture(const QString &base, const QString &extension, int pixelScale)
{
    QImage image(base + (pixelScale >= 2 ? QStringLiteral("@2x") : QString()) + extension);
    image.setDevicePixelRatio(pixelScale >= 2 ? 2 : 1);
    return image;
}

void placeAboveScreenBottom(QWidget *window)
{
    const QWidget *parent = window->parentWidget();
    const QScreen *screen = parent ? parent->screen() : window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // move() places the frame's top-left corner.
    const QRect frame = window->frameGeometry();
    // QRect::bottom() is one less than top plus height, hence the + 1. For an area from 0 to 1039
    // and a frame 300 high, y is 720.
    window->move(area.left() + (area.width() - frame.width()) / 2, area.bottom() + 1 - 20 - frame.height());
}
