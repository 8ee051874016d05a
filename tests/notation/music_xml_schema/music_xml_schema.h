#pragma once

// Checks exported MusicXML against the MusicXML 4.0 schema kept in this folder, with
// xmllint (Debian's libxml2-utils). A test target that uses it names the schema:
//   kd_path_definitions(<target> PRIVATE KD_MUSICXML_SCHEMA "<this folder>/musicxml.xsd")

#include "test_paths.h"

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

// What xmllint says against the document; empty when it is valid.
inline QString musicXmlSchemaErrors(const QByteArray &document)
{
    QProcess xmllint;
    // No network: the document type's public address is never fetched.
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"),
                                              QStringLiteral("--schema"), kdTestPath(KD_MUSICXML_SCHEMA),
                                              QStringLiteral("-")});
    if (!xmllint.waitForStarted())
        return QStringLiteral("xmllint could not be started: ") + xmllint.errorString();
    xmllint.write(document);
    xmllint.closeWriteChannel();
    if (!xmllint.waitForFinished(120000))
        return QStringLiteral("xmllint did not finish");
    const QString said = QString::fromUtf8(xmllint.readAllStandardError()).trimmed();
    if (xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0)
        return QString();
    return said.isEmpty() ? QStringLiteral("xmllint ended with %1").arg(xmllint.exitCode()) : said;
}
