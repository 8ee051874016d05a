#include "report/report_csv_output.h"

#include "core/text/csv.h"
#include "report/report_log.h"
#include "report/report_table_rows.h"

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
        if (band.kind != TReportNS::bkDetail)
            continue;
        const QList<const TReportElement *> cells = TReportTableRows::cells(band);
        QStringList fields;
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
    abort();
    mHeadingWritten = false;
    mFile = std::make_unique<QSaveFile>(mFileName);
    if (!mFile->open(QIODevice::WriteOnly)) {
        error = tr("Unable to open output file %1").arg(mFileName);
        qCWarning(lcReport).noquote() << "TReportCsvOutput.begin:" << error << mFile->errorString();
        mFile.reset();
        return false;
    }
    error.clear();
    return true;
}

bool TReportCsvOutput::finish(QString &error)
{
    if (!mFile) {
        error = tr("Unable to open output file %1").arg(mFileName);
        return false;
    }
    const bool ok = mFile->commit();
    if (!ok) {
        error = tr("Unable to write the file %1: %2").arg(mFileName, mFile->errorString());
        qCWarning(lcReport).noquote() << "TReportCsvOutput.finish:" << error;
    }
    mFile.reset();
    return ok;
}
