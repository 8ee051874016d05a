#pragma once

#include "report/report_output.h"

#include <QtGui/QPainter>

class QPagedPaintDevice;

// Paints the pages on a paged device (a printer or a PDF writer), giving each page its
// own paper size and orientation before it starts.
class TReportPagedOutput : public TReportOutput
{
    Q_OBJECT

public:
    explicit TReportPagedOutput(QObject *parent = nullptr);
    ~TReportPagedOutput() override;

    bool addPage(const TReportPage &page, QString &error) override;
    bool finish(QString &error) override;
    void abort() override;

protected:
    // The device of this run; made by begin in subclasses.
    virtual QPagedPaintDevice *device() = 0;
    void endPainting();

private:
    QPainter mPainter;
};
