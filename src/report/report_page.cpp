#include "report/report_page.h"

QStringList TReportPage::texts() const
{
    QStringList list;
    for (const TReportBandInstance &band : bands) {
        for (const TReportElement &element : band.elements) {
            if (element.kind == TReportElement::Text)
                list.append(element.text);
        }
    }
    return list;
}
