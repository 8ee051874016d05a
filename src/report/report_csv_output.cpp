/*
 * Writes detail bands as CSV lines to a QSaveFile. begin opens it, addPage appends the lines of
 * one page, finish commits it, and abort throws away what was written. mFile is set only between
 * begin and finish or abort, and addPage and finish fail while it is null.
 */
#include "report/report_csv_output.h"

#include "core/text/csv.h"
#include "report/report_table_rows_p.h"

TReportCsvOutput::TReportCsvOutput(const QString &fileName, QObject *parent)
    : TReportOutput(parent)
    , mFileName(fileName)
{
}

TReportCsvOutput::~TReportCsvOutput()
{
    abort();
}

void TReportCsvOutput::abort()
{
    if (mFile) {
        mFile->cancelWriting();
        mFile.reset();
    }
}

bool TReportCsvOutput::addPage(const TReportPage &page, QString &error)
{
    if (!mFile) {
        error = tr("Unable to open output file %1").arg(mFileName);
        return false;
    }
    QByteArray lines;
    for (const TReportBandInstance &band : page.bands) {
        // Headers and footers are not rows, so they stay out of the table.
        if (band.kind != TReportNS::bkDetail)
            continue;
        const QList<const TReportElement *> cells = TReportTableRows::cells(band);
        QStringList fields;
        // The headings come from the first detail band of the run; with no detail band the file
        // stays empty.
        if (!mHeadingWritten) {
            for (const TReportElement *cell : cells)
                fields.append(TReportTableRows::cellHeading(*cell));
            lines += csvLine(fields).toUtf8() + '\n';
            fields.clear();
            mHeadingWritten = true;
        }
        for (const TReportElement *cell : cells)
            fields.append(TReportTableRows::cellText(*cell));
        lines += csvLine(fields).toUtf8() + '\n';
    }
    if (mFile->write(lines) != lines.size()) {
        error = tr("Unable to write the file %1: %2").arg(mFileName, mFile->errorString());
        return false;
    }
    error.clear();
    return true;
}

bool TReportCsvOutput::begin(QString &error)
{
    // Drops a run that was begun and not finished.
    abort();
    mHeadingWritten = false;
    mFile = openSaveFile(mFileName, error);
    return mFile != nullptr;
}

bool TReportCsvOutput::finish(QString &error)
{
    if (!mFile) {
        error = tr("Unable to open output file %1").arg(mFileName);
        return false;
    }
    const bool ok = commitSaveFile(*mFile, error);
    mFile.reset();
    return ok;
}
