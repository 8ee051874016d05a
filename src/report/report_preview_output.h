#pragma once

#include "report/report_output.h"

#include <QtGui/QPicture>

// The pages of a preview run, each kept as a serialised picture in layout units (points).
class TReportPreviewOutput : public TReportOutput
{
    Q_OBJECT

public:
    explicit TReportPreviewOutput(QObject *parent = nullptr);

    int pageCount() const { return int(mPages.size()); }
    // The serialised picture of page index (from 0).
    QByteArray pageData(int index) const { return mPages.value(index); }
    QPicture page(int index) const;
    QSizeF pageSize(int index) const { return mSizes.value(index); }
    // Page index drawn on an image at the given resolution, on white.
    QImage renderPage(int index, double dotsPerInch) const;

    bool begin(QString &error) override;
    bool addPage(const TReportPage &page, QString &error) override;

private:
    QList<QByteArray> mPages;
    QList<QSizeF> mSizes;
};
