/*
 * Reads an import file into mDocument and returns the error text to show, empty on success. The
 * file's size is checked first, then its bytes pass the bounds, directly or while an archive is
 * unpacked, and only then does the DOM parser see them. Each failure returns early, so mDocument
 * keeps its earlier content until a parse succeeds.
 */
#include "application/settings/program_settings.h"
#include "application/xml_import_export/xml_export_archive.h"
#include "application/xml_import_export/xml_import_base.h"
#include "application/xml_import_export/xml_import_bounds.h"

#include <QtCore/QFile>

namespace {

qint64 importFileLimit()
{
    return TProgramSettings::instance()->mImportFileMaxBytes;
}

TXmlImportBounds::Limits importBounds()
{
    const TProgramSettings *settings = TProgramSettings::instance();
    TXmlImportBounds::Limits limits;
    limits.elements = settings->mImportElementsMax;
    limits.depth = settings->mImportDepthMax;
    limits.valueBytes = settings->mImportValueMaxBytes;
    limits.elementAttributes = settings->mImportElementAttributesMax;
    limits.parsedBytes = settings->mImportMemoryMaxBytes;
    return limits;
}

} // namespace

QString TXmlImportBase::loadFile(const QString &fileName)
{
    Q_EMIT message(tr("Loading file..."));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return tr("Unable to open file");
    const qint64 limit = importFileLimit();
    // A limit of 0 or less turns the check off. With 1000, a file of 1000 bytes is read and one of
    // 1001 is refused before readAll().
    if (limit > 0 && file.size() > limit)
        return tr("The file is larger than %1 bytes, the most the import reads (the setting "
                  "import_file_max_bytes).")
            .arg(limit);
    QByteArray data = file.readAll();
    file.close();

    // What the document builds once parsed is bounded before it is parsed, token by token as
    // the parser reads it: an archive's as it is unpacked.
    TXmlImportBounds bounds(importBounds());
    if (data.startsWith("PK")) {
        QByteArray document;
        const QString error = TXmlExportArchive::read(data, limit, document, &bounds);
        if (!error.isEmpty())
            return error;
        data = std::move(document);
    } else if (!bounds.add(data)) {
        return bounds.error();
    }

    // An empty file passes the bounds, since add() finds no chunk to read in it.
    if (data.isEmpty())
        return tr("Unable to parse XML");
    QDomDocument parsed;
    // Namespace processing is off, as in the reader of the bounds.
    if (!parsed.setContent(data, false))
        return tr("Unable to parse XML");
    mDocument = parsed;
    return QString();
}
