#pragma once

#include <QtCore/QtGlobal>

class QPaintDevice;
class QWidget;

// The UI scale factor: the logical (or simulated) DPI divided by 96. Widgets multiply
// their pixel sizes by it.
double dpiScaleForDevice(const QPaintDevice *device);
double dpiScaleForWidget(const QWidget *widget);
// A program-wide DPI that replaces every screen's; 0 for none.
void setSimulatedDpi(int dpi);
// The device pixel ratio of the widget's window, else of the application.
qreal devicePixelRatioOf(const QWidget *widget);
