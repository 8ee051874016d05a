#pragma once

#include "report/report_page.h"

class QPainter;
class QPaintDevice;

// Paints display-list pages. Layout units are points; the painter is scaled to the device
// so that every output shows the same geometry at any resolution.
namespace TReportPagePainter {

// Device pixels per point on the device.
double deviceScale(const QPaintDevice *device);

// Paints page with one layout unit drawn as scale device pixels.
void paint(QPainter &painter, const TReportPage &page, double scale);

// The page drawn on an image of the given resolution, on white.
QImage render(const TReportPage &page, double dotsPerInch);

} // namespace TReportPagePainter
