#pragma once

#include "report/report_output.h"

#include <QtCore/QSaveFile>

#include <memory>

// Writes the detail rows of the report as CSV (UTF-8): one line of headings (the detail
// items' names), then one line per detail row. The file takes its place only when the run
// completes.
class TReportCsvOutput : public TReportOutput
{
    Q_OBJECT

public:
    explicit TReportCsvOutput(const QString &fileName, QObject *parent = nullptr);
    ~TReportCsvOutput() override;

    bool begin(QString &error) override;
    bool addPage(const TReportPage &page, QString &error) override;
    bool finish(QString &error) override;
    void abort() override;

private:
    QString mFileName;
    std::unique_ptr<QSaveFile> mFile;
    bool mHeadingWritten = false;
};
