#pragma once

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>

// What poppler-utils read from a PDF file: its text (pdftotext) and its page count (pdfinfo).
namespace TReportPdf {

inline QString run(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (error)
            *error = program + QStringLiteral(": ") + QString::fromUtf8(process.readAllStandardError())
                     + process.errorString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text with its lines and words joined by single blanks.
inline QString text(const QString &fileName, QString *error = nullptr)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")}, error)
        .simplified();
}

// -1 when pdfinfo cannot read the file.
inline int pageCount(const QString &fileName, QString *error = nullptr)
{
    const QString info = run(QStringLiteral("pdfinfo"), {fileName}, error);
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace TReportPdf
