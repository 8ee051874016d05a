/*
 * Collects pages in the order addPage receives them; begin empties the list first, so after a
 * second run texts returns only that run's texts, page by page.
 */
#include "report/report_display_list_output.h"

TReportDisplayListOutput::TReportDisplayListOutput(QObject *parent)
    : TReportOutput(parent)
{
}

bool TReportDisplayListOutput::addPage(const TReportPage &page, QString &error)
{
    error.clear();
    mPages.append(page);
    return true;
}

bool TReportDisplayListOutput::begin(QString &error)
{
    mPages.clear();
    return TReportOutput::begin(error);
}

QStringList TReportDisplayListOutput::texts() const
{
    QStringList list;
    for (const TReportPage &page : mPages)
        list += page.texts();
    return list;
}
