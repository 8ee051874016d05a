#include "application/xml_import_export/xml_export_archive.h"

#include "application/settings/program_build_settings.h"
#include "application/xml_import_export/xml_import_bounds.h"
#include "application/xml_import_export/xml_import_export.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include <zlib.h>

#include <algorithm>

namespace {

constexpr qint64 ReadChunkBytes = 1 << 20;
constexpr quint64 MaxReservedBytes = quint64(16) << 20;

// Decoded just before each use and dropped right after it.
QByteArray archivePassword()
{
    return TProgramBuildSettings::current().exportArchivePasswordBytes();
}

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

QString exportText(const char *text, int code)
{
    return QCoreApplication::translate("TXmlExport", text).arg(code);
}

QString importText(const char *text)
{
    return QCoreApplication::translate("TXmlImportBase", text);
}

} // namespace

namespace TXmlExportArchive {

QString write(const QByteArray &document, QByteArray &archive)
{
    const QByteArray password = archivePassword();
    if (password.isEmpty())
        return QCoreApplication::translate("TXmlExport", "No password for export files is configured.");
    archive.clear();
    QBuffer buffer(&archive);
    QuaZip zip(&buffer);
    zip.setDataDescriptorWritingEnabled(false);
    if (!zip.open(QuaZip::mdCreate))
        return exportText(QT_TRANSLATE_NOOP("TXmlExport", "Unable to open export file. Zip error %1."), zip.getZipError());
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(TXmlImportExport::entryName()), password.constData(),
                    crc32Of(document), Z_DEFLATED, Z_DEFAULT_COMPRESSION, false, -MAX_WBITS, DEF_MEM_LEVEL,
                    Z_DEFAULT_STRATEGY))
        return exportText(QT_TRANSLATE_NOOP("TXmlExport", "Unable to open compressed export file for output. Zip error %1."),
                          zip.getZipError());
    if (entry.write(document) != document.size())
        return exportText(QT_TRANSLATE_NOOP("TXmlExport", "Unable to write compressed export file. Zip error %1."),
                          entry.getZipError());
    entry.close();
    if (entry.getZipError() != ZIP_OK)
        return exportText(QT_TRANSLATE_NOOP("TXmlExport", "Unable to write compressed export file. Zip error %1."),
                          entry.getZipError());
    zip.close();
    if (zip.getZipError() != ZIP_OK)
        return exportText(QT_TRANSLATE_NOOP("TXmlExport", "Unable to open export file. Zip error %1."), zip.getZipError());
    return QString();
}

QString read(const QByteArray &archive, qint64 limit, QByteArray &document, TXmlImportBounds *bounds)
{
    QByteArray bytes = archive;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip))
        return importText(QT_TRANSLATE_NOOP("TXmlImportBase", "Unable to open zip file. Zip error %1."))
            .arg(zip.getZipError());
    if (!zip.setCurrentFile(TXmlImportExport::entryName()))
        return importText(QT_TRANSLATE_NOOP("TXmlImportBase", "Unable to set current file in zip. Zip error %1."))
            .arg(zip.getZipError());

    const QString openError =
        importText(QT_TRANSLATE_NOOP("TXmlImportBase", "Unable to open compressed export file. Zip error %1."));
    const QString tooLarge =
        importText(QT_TRANSLATE_NOOP("TXmlImportBase", "The export document is larger than %1 bytes, the most the "
                                                        "import reads (the setting import_file_max_bytes)."))
            .arg(limit);
    // The stated size is checked before anything is unpacked, and the bytes are counted as
    // they come, since the stated size is not to be trusted.
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info))
        return openError.arg(zip.getZipError());
    if (limit > 0 && info.uncompressedSize > quint64(limit))
        return tooLarge;

    QuaZipFile entry(&zip);
    {
        const QByteArray password = archivePassword();
        if (password.isEmpty() || !entry.open(QIODevice::ReadOnly, password.constData()))
            return openError.arg(zip.getZipError());
    }
    QByteArray content;
    // The stated size is room held in advance, no more than a document within bounds needs.
    if (info.uncompressedSize > 0 && (limit <= 0 || info.uncompressedSize <= quint64(limit)))
        content.reserve(qsizetype(std::min<quint64>(info.uncompressedSize, MaxReservedBytes)));
    while (true) {
        const QByteArray chunk = entry.read(ReadChunkBytes);
        if (chunk.isEmpty()) {
            // A wrong password shows here, as data that does not inflate.
            if (entry.getZipError() != UNZ_OK)
                return openError.arg(entry.getZipError());
            break;
        }
        if (limit > 0 && content.size() + chunk.size() > limit)
            return tooLarge;
        if (bounds && !bounds->add(chunk))
            return bounds->error();
        content += chunk;
    }
    entry.close();
    if (entry.getZipError() != UNZ_OK)
        return openError.arg(entry.getZipError());
    // The archive's checksum is compared only once the whole entry is read. A wrong password
    // can turn the entry into data that inflates without error and ends early: what does
    // not come to the stated size is refused as such data is.
    if (quint64(content.size()) != info.uncompressedSize)
        return openError.arg(UNZ_CRCERROR);
    document = std::move(content);
    return QString();
}

} // namespace TXmlExportArchive
