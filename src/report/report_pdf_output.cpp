/*
 * Draws a report into a PDF writer that sits on a save file. begin opens both, device() lends the
 * writer to the base class, and finish commits the file, while abort throws it away.
 */
#include "report/report_pdf_output.h"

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
    // Drops the unfinished file of an earlier begin before opening anew.
    abort();
    mFile = openSaveFile(mFileName, error);
    if (!mFile)
        return false;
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
    // The writer points to the file, so it is destroyed first, as in abort.
    mWriter.reset();
    const bool ok = commitSaveFile(*mFile, error);
    mFile.reset();
    return ok;
}
