#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

class TXmlImportBounds;

// The export archive: a zip held in memory with the one entry "KoldarExport.xml", deflated and
// encrypted with the password of the build settings. Entries go without a data descriptor, so
// the encryption header carries the entry's CRC-32 as other zip tools expect.
namespace TXmlExportArchive {

// The archive of the document; empty on success, else the user text of the failure.
QString write(const QByteArray &document, QByteArray &archive);
// The document of the archive, unpacked only within limit bytes (0 or less: no limit) and,
// when bounds are given, while what it unpacks keeps within them; empty on success, else the
// user text of the failure.
QString read(const QByteArray &archive, qint64 limit, QByteArray &document, TXmlImportBounds *bounds = nullptr);

} // namespace TXmlExportArchive
