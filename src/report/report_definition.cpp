/*
 * Answers look-ups on a loaded definition: its field items, a group by id, and the page size as it
 * is laid out.
 */
#include "report/report_definition.h"

QList<TReportItem *> TReportDef::fieldItems()
{
    // Pointers into the bands' own lists: adding or removing items or groups can leave them
    // dangling.
    QList<TReportItem *> fields;
    const auto collect = [&fields](TReportBand &band) {
        for (TReportItem &item : band.items) {
            if (item.kind == TReportNS::ikField)
                fields.append(&item);
        }
    };
    collect(pageHeader);
    collect(reportHeader);
    for (TReportGroup &g : groups) {
        collect(g.header);
        collect(g.footer);
    }
    collect(detail);
    collect(reportFooter);
    collect(pageFooter);
    return fields;
}

TReportGroup *TReportDef::group(const QString &id)
{
    for (TReportGroup &g : groups) {
        if (g.id == id)
            return &g;
    }
    return nullptr;
}

QSizeF TReportDef::pageSizePoints() const
{
    const QSizeF size = QPageSize(pageSizeId).size(QPageSize::Point);
    // A4 is 595 x 842 points, and 842 x 595 in landscape.
    return orientation == 1 ? size.transposed() : size;
}
