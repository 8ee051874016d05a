#pragma once

#include "report/report_page.h"

#include <memory>

class QPainter;
class QPaintDevice;
class TSafeTextDocument;

// Paints display-list pages. Layout units are points; the painter is scaled to the device
// so that every output shows the same geometry at any resolution.
namespace TReportPagePainter {

// Device pixels per point on the device.
double deviceScale(const QPaintDevice *device);

// Paints page with one layout unit drawn as scale device pixels.
void paint(QPainter &painter, const TReportPage &page, double scale);

// The rich text of a text element laid out at the element's width, as it is painted.
std::unique_ptr<TSafeTextDocument> richTextDocument(const TReportElement &element);

// The height a text element's text takes at its width with its lines wrapped, as painted.
double wrappedTextHeight(const TReportElement &element);

// The page drawn on an image of the given resolution, on white.
QImage render(const TReportPage &page, double dotsPerInch);

} // namespace TReportPagePainter
