#include "application/xml_import_export/xml_archive_password.h"
#include "application/xml_import_export/xml_error.h"
#include "application/xml_import_export/xml_export.h"
#include "application/xml_import_export/xml_import_export.h"

#include <QtCore/QBuffer>
#include <QtCore/QSaveFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <zlib.h>

namespace {

quint32 crc32Of(const QByteArray &data)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto *bytes = reinterpret_cast<const Bytef *>(data.constData());
    qsizetype left = data.size();
    // zlib counts in uInt, so a large document goes in pieces.
    while (left > 0) {
        const uInt piece = uInt(qMin<qsizetype>(left, 1 << 30));
        crc = crc32(crc, bytes, piece);
        bytes += piece;
        left -= piece;
    }
    return quint32(crc);
}

} // namespace

void TXmlExport::saveFile(const QString &fileName)
{
    setProgressMessage(tr("Saving to file"));
    checkCancelled();

    QByteArray archive;
    {
        const QByteArray password = exportArchivePassword();
        if (password.isEmpty())
            fail(tr("No password for export files is configured."));
        QBuffer buffer(&archive);
        QuaZip zip(&buffer);
        // Without a data descriptor the encryption header is checked against the entry's
        // CRC-32, which other zip tools need; so the real CRC goes in.
        zip.setDataDescriptorWritingEnabled(false);
        if (!zip.open(QuaZip::mdCreate))
            fail(tr("Unable to open export file. Zip error %1.").arg(zip.getZipError()));
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(TXmlImportExport::entryName()), password.constData(),
                        crc32Of(mBuffer), Z_DEFLATED, Z_DEFAULT_COMPRESSION, false, -MAX_WBITS, DEF_MEM_LEVEL,
                        Z_DEFAULT_STRATEGY))
            fail(tr("Unable to open compressed export file for output. Zip error %1.").arg(zip.getZipError()));
        if (entry.write(mBuffer) != mBuffer.size())
            fail(tr("Unable to write compressed export file. Zip error %1.").arg(entry.getZipError()));
        entry.close();
        if (entry.getZipError() != ZIP_OK)
            fail(tr("Unable to write compressed export file. Zip error %1.").arg(entry.getZipError()));
        zip.close();
        if (zip.getZipError() != ZIP_OK)
            fail(tr("Unable to open export file. Zip error %1.").arg(zip.getZipError()));
    }

    // The old file stays as it was until the new archive is complete on disk.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        fail(tr("Unable to open export file %1: %2").arg(fileName, file.errorString()));
    if (file.write(archive) != archive.size() || !file.commit())
        fail(tr("Unable to write export file %1: %2").arg(fileName, file.errorString()));
}
