/*
 * Records a page's drawing as serialised QPicture bytes when the run adds it, and replays them
 * later for a view or an image. Bytes and sizes sit in two lists under the same index, which begin
 * empties for a new run.
 */
#include "report/report_preview_output.h"

#include "report/report_page_painter_p.h"

#include <QtCore/QBuffer>
#include <QtGui/QPainter>

TReportPreviewOutput::TReportPreviewOutput(QObject *parent)
    : TReportOutput(parent)
{
}

bool TReportPreviewOutput::addPage(const TReportPage &page, QString &error)
{
    QPicture picture;
    QPainter painter(&picture);
    TReportPagePainter::paint(painter, page, 1.0);
    painter.end();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer)) {
        error = tr("The preview page %1 could not be kept.").arg(page.number);
        return false;
    }
    // Both lists grow only after a successful save, so their indexes stay matched.
    mPages.append(data);
    mSizes.append(page.size);
    error.clear();
    return true;
}

bool TReportPreviewOutput::begin(QString &error)
{
    mPages.clear();
    mSizes.clear();
    return TReportOutput::begin(error);
}

QPicture TReportPreviewOutput::page(int index) const
{
    QPicture picture;
    // An index out of range gives empty data, and so an empty picture.
    QByteArray data = mPages.value(index);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    picture.load(&buffer);
    return picture;
}

QImage TReportPreviewOutput::renderPage(int index, double dotsPerInch) const
{
    // At 144 dots per inch the scale is 2, so a page 600 points wide becomes 1200 pixels wide.
    const double scale = dotsPerInch / 72.0;
    QImage image((pageSize(index) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    page(index).play(&painter);
    painter.end();
    return image;
}
