#pragma once

#include "report_pdf_text.h"

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QStringList>

// What a report saved from the preview as PDF and as CSV must hold: the PDF the words expected
// and none of the absent ones on the pages the preview showed, the CSV its byte-order mark,
// a header and at least one row (some reports have a single row on the fixture).
namespace TReportSavedFiles {

// Empty when both files hold what they should, else what is wrong.
inline QString problem(const QString &pdf, const QString &csv, const QStringList &expected,
                       const QStringList &absent, int pages)
{
    QString error;
    const QString text = TReportPdf::text(pdf, &error);
    if (text.isEmpty())
        return error.isEmpty() ? QStringLiteral("the PDF has no text") : error;
    for (const QString &word : expected) {
        if (!text.contains(word))
            return word + QStringLiteral(" not in: ") + text;
    }
    for (const QString &word : absent) {
        if (text.contains(word))
            return word + QStringLiteral(" in: ") + text;
    }
    const int pdfPages = TReportPdf::pageCount(pdf, &error);
    if (pdfPages != pages)
        return QStringLiteral("the PDF has %1 pages, the preview %2 %3").arg(pdfPages).arg(pages).arg(error);

    QFile file(csv);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the CSV file cannot be read: ") + file.errorString();
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("\xEF\xBB\xBF\""))
        return QStringLiteral("the CSV file lacks its byte-order mark and first quote");
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() < 2)
        return QStringLiteral("the CSV file has no row: ") + lines.join(u'\n');
    return QString();
}

} // namespace TReportSavedFiles
