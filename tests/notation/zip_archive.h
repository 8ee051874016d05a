#pragma once

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

// A zip archive of named entries, in memory, as compressed MusicXML files are packed.
// Tests that use it link QuaZip::QuaZip.
using TZipEntries = QList<QPair<QString, QByteArray>>;

inline QByteArray zipArchive(const TZipEntries &entries)
{
    QBuffer buffer;
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        return QByteArray();
    for (const auto &[name, data] : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
            return QByteArray();
        file.write(data);
        file.close();
    }
    zip.close();
    return buffer.data();
}
