#include "application/settings/program_settings.h"
#include "application/xml_import_export/xml_archive_password.h"
#include "application/xml_import_export/xml_import_base.h"
#include "application/xml_import_export/xml_import_export.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

namespace {

constexpr qint64 ReadChunkBytes = 1 << 20;

qint64 importFileLimit()
{
    return TProgramSettings::instance()->mImportFileMaxBytes;
}

// A document type declaration could make the parser expand entities without bound; the
// export never writes one, so a document that has one is refused before it is parsed.
bool hasDocumentType(const QByteArray &data)
{
    QXmlStreamReader reader(data);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return true;
        case QXmlStreamReader::StartElement:
        case QXmlStreamReader::Invalid:
            return false;
        default:
            break;
        }
    }
    return false;
}

} // namespace

QString TXmlImportBase::loadFile(const QString &fileName)
{
    Q_EMIT message(tr("Loading file..."));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return tr("Unable to open file");
    const qint64 limit = importFileLimit();
    if (limit > 0 && file.size() > limit)
        return tr("The file is larger than %1 bytes.").arg(limit);
    QByteArray data = file.readAll();
    file.close();

    if (data.startsWith("PK")) {
        QByteArray document;
        const QString error = readArchive(data, document);
        if (!error.isEmpty())
            return error;
        data = std::move(document);
    }

    if (data.isEmpty() || hasDocumentType(data))
        return tr("Unable to parse XML");
    QDomDocument parsed;
    if (!parsed.setContent(data, false))
        return tr("Unable to parse XML");
    mDocument = parsed;
    return QString();
}

QString TXmlImportBase::readArchive(const QByteArray &archive, QByteArray &document) const
{
    QByteArray bytes = archive;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip))
        return tr("Unable to open zip file. Zip error %1.").arg(zip.getZipError());
    if (!zip.setCurrentFile(TXmlImportExport::entryName()))
        return tr("Unable to set current file in zip. Zip error %1.").arg(zip.getZipError());

    const QString openError = tr("Unable to open compressed export file. Zip error %1.");
    // The stated size is checked before anything is unpacked, and the bytes are counted as
    // they come, since the stated size is not to be trusted.
    const qint64 limit = importFileLimit();
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info))
        return openError.arg(zip.getZipError());
    if (limit > 0 && info.uncompressedSize > quint64(limit))
        return tr("The export document is larger than %1 bytes.").arg(limit);

    QuaZipFile entry(&zip);
    {
        const QByteArray password = exportArchivePassword();
        if (password.isEmpty() || !entry.open(QIODevice::ReadOnly, password.constData()))
            return openError.arg(zip.getZipError());
    }
    QByteArray content;
    while (true) {
        const QByteArray chunk = entry.read(ReadChunkBytes);
        if (chunk.isEmpty()) {
            // A wrong password shows here, as data that does not inflate.
            if (entry.getZipError() != UNZ_OK)
                return openError.arg(entry.getZipError());
            break;
        }
        if (limit > 0 && content.size() + chunk.size() > limit)
            return tr("The export document is larger than %1 bytes.").arg(limit);
        content += chunk;
    }
    entry.close();
    if (entry.getZipError() != UNZ_OK)
        return openError.arg(entry.getZipError());
    zip.close();
    document = std::move(content);
    return QString();
}
