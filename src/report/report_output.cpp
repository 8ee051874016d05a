#include "report/report_output.h"

#include "report/report_log_p.h"

TReportOutput::TReportOutput(QObject *parent)
    : QObject(parent)
{
}

void TReportOutput::abort()
{
}

bool TReportOutput::begin(QString &error)
{
    error.clear();
    return true;
}

bool TReportOutput::finish(QString &error)
{
    error.clear();
    return true;
}

bool TReportOutput::commitSaveFile(QSaveFile &file, QString &error)
{
    if (file.error() == QFileDevice::NoError && file.commit()) {
        error.clear();
        return true;
    }
    error = tr("Unable to write the file %1: %2").arg(file.fileName(), file.errorString());
    qCWarning(lcReport).noquote() << "TReportOutput.commitSaveFile:" << error;
    return false;
}

std::unique_ptr<QSaveFile> TReportOutput::openSaveFile(const QString &fileName, QString &error)
{
    auto file = std::make_unique<QSaveFile>(fileName);
    if (!file->open(QIODevice::WriteOnly)) {
        error = tr("Unable to open output file %1").arg(fileName);
        qCWarning(lcReport).noquote() << "TReportOutput.openSaveFile:" << error << file->errorString();
        return nullptr;
    }
    error.clear();
    return file;
}
