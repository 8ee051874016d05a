#include "report/report_pdf_output.h"

#include "report/report_log.h"

#include <QtGui/QPdfWriter>

TReportPdfOutput::TReportPdfOutput(const QString &fileName, QObject *parent)
    : TReportPagedOutput(parent)
    , mFileName(fileName)
{
}

TReportPdfOutput::~TReportPdfOutput()
{
    abort();
}

void TReportPdfOutput::abort()
{
    TReportPagedOutput::abort();
    mWriter.reset();
    if (mFile) {
        mFile->cancelWriting();
        mFile.reset();
    }
}

bool TReportPdfOutput::begin(QString &error)
{
    abort();
    mFile = std::make_unique<QSaveFile>(mFileName);
    if (!mFile->open(QIODevice::WriteOnly)) {
        error = tr("Unable to open output file %1").arg(mFileName);
        qCWarning(lcReport).noquote() << "TReportPdfOutput.begin:" << error << mFile->errorString();
        mFile.reset();
        return false;
    }
    mWriter = std::make_unique<QPdfWriter>(mFile.get());
    mWriter->setResolution(1200);
    mWriter->setCreator(QCoreApplication::applicationName());
    error.clear();
    return true;
}

QPagedPaintDevice *TReportPdfOutput::device()
{
    return mWriter.get();
}

bool TReportPdfOutput::finish(QString &error)
{
    if (!mFile) {
        error = tr("Unable to open output file %1").arg(mFileName);
        return false;
    }
    TReportPagedOutput::finish(error);
    mWriter.reset();
    const bool ok = mFile->error() == QFileDevice::NoError && mFile->commit();
    if (!ok) {
        error = tr("Unable to write the file %1: %2").arg(mFileName, mFile->errorString());
        qCWarning(lcReport).noquote() << "TReportPdfOutput.finish:" << error;
    }
    mFile.reset();
    return ok;
}
