#pragma once

#include "report/report_output.h"

// Keeps the laid-out pages as they are: the recording output of tests.
class TReportDisplayListOutput : public TReportOutput
{
    Q_OBJECT

public:
    explicit TReportDisplayListOutput(QObject *parent = nullptr);

    const QList<TReportPage> &pages() const { return mPages; }
    // Every text of every page in order.
    QStringList texts() const;

    bool begin(QString &error) override;
    bool addPage(const TReportPage &page, QString &error) override;

private:
    QList<TReportPage> mPages;
};
