/*
 * Turns a laid-out band into table cells: cells picks and orders the elements, cellText gives the
 * plain text of one, and cellHeading prefers its name to that text.
 */
#include "report/report_table_rows_p.h"

#include "widget/html/safe_text_document.h"

#include <algorithm>

namespace TReportTableRows {

// The pointers refer into band.elements, so they hold only while the band lives and its list is
// unchanged.
QList<const TReportElement *> cells(const TReportBandInstance &band)
{
    QList<const TReportElement *> list;
    for (const TReportElement &element : band.elements) {
        if (element.kind == TReportElement::Text || element.kind == TReportElement::Image)
            list.append(&element);
    }
    // Lefts are compared exactly: 10.0 comes before 10.1 whatever their tops. Elements with equal
    // left and top keep the band's order.
    std::stable_sort(list.begin(), list.end(), [](const TReportElement *a, const TReportElement *b) {
        return a->rect.left() != b->rect.left() ? a->rect.left() < b->rect.left() : a->rect.top() < b->rect.top();
    });
    return list;
}

QString cellHeading(const TReportElement &element)
{
    return element.name.isEmpty() ? cellText(element) : element.name;
}

QString cellText(const TReportElement &element)
{
    if (element.kind != TReportElement::Text)
        return QString();
    if (!element.richText)
        return element.text;
    // Parsing the HTML strips the markup and resolves entities.
    TSafeTextDocument document;
    document.setHtml(element.text);
    return document.toPlainText();
}

} // namespace TReportTableRows
