#pragma once

#include "report/report_page.h"

// The cells of a band as a row of a table: its text and image elements from left to
// right (top to bottom where they share a column).
namespace TReportTableRows {

QList<const TReportElement *> cells(const TReportBandInstance &band);
QString cellText(const TReportElement &element);
QString cellHeading(const TReportElement &element);

} // namespace TReportTableRows
