#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Rows of g_report_xml for tests: the supplied definitions are removed first, so that a
// test sees only its own.
namespace TReportDefinitionRows {

inline QString clear()
{
    return QStringLiteral("DELETE FROM G_REPORT_XML");
}

// The bytes go in as a binary literal, exactly as given.
inline QString insert(int type, int index, const QString &language, const QByteArray &bytes,
                      const QString &fileName = QStringLiteral("report.xml"))
{
    return QStringLiteral("INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, "
                          "REPORT_FILENAME) VALUES (%1, %2, '%3', x'%4', '%5')")
        .arg(type)
        .arg(index)
        .arg(language, QString::fromLatin1(bytes.toHex()), fileName);
}

// A definition text with characters outside ASCII, to show the UTF-8 decoding.
inline QString xmlText(const QString &name)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NCReport name=\"%1\">"
                          "<pageHeader><label>Übersicht – ♪ %1</label></pageHeader></NCReport>\n")
        .arg(name);
}

} // namespace TReportDefinitionRows
