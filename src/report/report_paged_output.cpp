#include "report/report_paged_output.h"

#include "report/report_page_painter_p.h"

#include <QtGui/QPagedPaintDevice>

TReportPagedOutput::TReportPagedOutput(QObject *parent)
    : TReportOutput(parent)
{
}

TReportPagedOutput::~TReportPagedOutput()
{
    endPainting();
}

void TReportPagedOutput::abort()
{
    endPainting();
}

bool TReportPagedOutput::addPage(const TReportPage &page, QString &error)
{
    QPagedPaintDevice *target = device();
    if (!target) {
        error = tr("There is no device to print on.");
        return false;
    }
    const QPageLayout layout(page.pageSize, page.orientation, QMarginsF(0, 0, 0, 0));
    if (!mPainter.isActive()) {
        target->setPageLayout(layout);
        if (!mPainter.begin(target)) {
            error = tr("Unable to start printing the report.");
            return false;
        }
    } else {
        target->setPageLayout(layout);
        if (!target->newPage()) {
            error = tr("Unable to start page %1.").arg(page.number);
            return false;
        }
    }
    TReportPagePainter::paint(mPainter, page, TReportPagePainter::deviceScale(target));
    error.clear();
    return true;
}

void TReportPagedOutput::endPainting()
{
    if (mPainter.isActive())
        mPainter.end();
}

bool TReportPagedOutput::finish(QString &error)
{
    endPainting();
    error.clear();
    return true;
}
