#include "widget/forms/dpi_scale.h"

#include <QtCore/QtMath>
#include <QtGui/QGuiApplication>
#include <QtGui/QPaintDevice>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

namespace {

int &simulatedDpi()
{
    static int dpi = 0;
    return dpi;
}

} // namespace

double dpiScaleForDevice(const QPaintDevice *device)
{
    double dpi = simulatedDpi();
    if (dpi == 0) {
        if (device)
            dpi = device->logicalDpiY();
        else if (const QScreen *screen = QGuiApplication::primaryScreen())
            dpi = qCeil(screen->logicalDotsPerInchY());
        else
            dpi = 96;
    }
    return dpi / 96.0;
}

double dpiScaleForWidget(const QWidget *widget)
{
    return dpiScaleForDevice(widget);
}

qreal devicePixelRatioOf(const QWidget *widget)
{
    if (widget) {
        if (const QWidget *window = widget->window(); window && window->windowHandle())
            return window->windowHandle()->devicePixelRatio();
    }
    return qApp->devicePixelRatio();
}

void setSimulatedDpi(int dpi)
{
    simulatedDpi() = dpi;
}
