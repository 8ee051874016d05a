#pragma once

#include "report/report_paged_output.h"

#include <QtCore/QSaveFile>

#include <memory>

class QPdfWriter;

// Writes the pages as a PDF file. The file takes its place only when the run completes,
// so a failed or cancelled run leaves an existing file as it was.
class TReportPdfOutput : public TReportPagedOutput
{
    Q_OBJECT

public:
    explicit TReportPdfOutput(const QString &fileName, QObject *parent = nullptr);
    ~TReportPdfOutput() override;

    bool begin(QString &error) override;
    bool finish(QString &error) override;
    void abort() override;

protected:
    QPagedPaintDevice *device() override;

private:
    QString mFileName;
    std::unique_ptr<QSaveFile> mFile;
    std::unique_ptr<QPdfWriter> mWriter;
};
