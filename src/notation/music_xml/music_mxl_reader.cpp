/*
 * Loads a score from a zip archive in two passes over one QuaZip handle: first the container,
 * which yields the document's path, then the document itself, streamed into
 * TNotationScore::MusicXmlLoad(). Both passes select their entry with fileSelect() and then open
 * it as a QuaZipFile. Errors travel as texts, where an empty string means success, so each step is
 * checked before the next one runs.
 */
#include "notation/music_xml/music_mxl_reader.h"

#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/music_xml/music_xml_reader.h"

#include <QtCore/QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

namespace {

const QString kContainerPath = QStringLiteral("META-INF/container.xml");
const QString kMusicXmlMediaType = QStringLiteral("application/vnd.recordare.musicxml+xml");

} // namespace

TMusicMxlReader::TMusicMxlReader(QIODevice *device, const TKey &targetKey)
    : device(device)
    , targetKey(targetKey)
{
}

QString TMusicMxlReader::containerRead(QIODevice &container, QString &fullPath, QString &mediaType)
{
    QXmlStreamReader xml(&container);
    // Entities are never fetched from outside the archive.
    xml.setEntityResolver(nullptr);
    // Each pass descends one level, so rootfiles must be the first child of container and rootfile
    // the first child of rootfiles. After the loop the reader rests on the rootfile start tag,
    // which is what makes its attributes readable below.
    for (const char *expected : {"container", "rootfiles", "rootfile"}) {
        if (!xml.readNextStartElement() || xml.name() != QLatin1StringView(expected)) {
            const QString name = xml.isStartElement() || xml.isEndElement() ? xml.name().toString() : QString();
            return QStringLiteral("container.xml invalid structure, name is '%1'.").arg(name);
        }
    }
    fullPath = xml.attributes().value(QStringLiteral("full-path")).toString();
    mediaType = xml.attributes().value(QStringLiteral("media-type")).toString();
    if (fullPath.isEmpty())
        return QStringLiteral("container.xml first rootfile full-path is missing or empty.");
    // A missing media type is accepted; only a different one is refused.
    if (!mediaType.isEmpty() && mediaType != kMusicXmlMediaType)
        return QStringLiteral("container.xml first rootfile '%1' unexpected media-type '%2'.").arg(fullPath, mediaType);
    return QString();
}

QString TMusicMxlReader::fileSelect(QuaZip &zip, const QString &name, qint64 maxSize) const
{
    // A name that is not in the archive also returns an empty text, so callers must test
    // hasCurrentFile() before opening the entry.
    if (!zip.setCurrentFile(name))
        return QString();
    QuaZipFileInfo64 info;
    if (zip.getCurrentFileInfo(&info) && info.uncompressedSize > quint64(maxSize))
        return tr("Compressed MusicXml file %1 is too large: %2 bytes, at most %3.")
            .arg(name)
            .arg(info.uncompressedSize)
            .arg(maxSize);
    return QString();
}

QString TMusicMxlReader::read(TNotationScore *score)
{
    score->Reset();
    score->justified = TNotationJustifyNS::JustifyMulti;

    QuaZip zip(device);
    if (!zip.open(QuaZip::mdUnzip))
        return tr("Unable to open compressed MusicXml. Zip error %1.").arg(zip.getZipError());
    // Entry names are decoded as UTF-8, so a full-path with non-ASCII letters can match its entry.
    zip.setFileNameCodec("UTF-8");
    if (lcNotationMusicXml().isDebugEnabled())
        qCDebug(lcNotationMusicXml) << "Compressed MusicXml files" << zip.getFileNameList();
    if (zip.getEntriesCount() > kMaxEntries)
        return tr("Compressed MusicXml holds too many files: %1, at most %2.")
            .arg(zip.getEntriesCount())
            .arg(kMaxEntries);

    QString fullPath;
    QString mediaType;
    {
        QString error = fileSelect(zip, kContainerPath, kMaxContainerSize);
        if (!error.isEmpty())
            return error;
        QuaZipFile container(&zip);
        if (!zip.hasCurrentFile() || !container.open(QIODevice::ReadOnly))
            return QStringLiteral("Unable to find or open compressed MusicXml file container.xml. Zip error %1.")
                .arg(zip.getZipError());
        error = containerRead(container, fullPath, mediaType);
        // The handle works on one entry at a time, so the container is closed before the document
        // is selected.
        container.close();
        if (!error.isEmpty())
            return error;
    }

    const QString error = fileSelect(zip, fullPath, kMaxDocumentSize);
    if (!error.isEmpty())
        return error;
    QuaZipFile document(&zip);
    if (!zip.hasCurrentFile() || !document.open(QIODevice::ReadOnly))
        return QStringLiteral("Unable to find or open compressed MusicXml file %1. Zip error %2.")
            .arg(fullPath)
            .arg(zip.getZipError());
    // The result is held back until the zip layer has been asked for its own error.
    const QString result = score->MusicXmlLoad(&document, targetKey);
    // Damaged compressed data ends the document early; the zip layer knows why.
    const int zipError = document.getZipError();
    // Closing sets a zip error of its own, so it must follow the line that saves the reading
    // error.
    document.close();
    // The zip error takes precedence over the import's result, because a parse error may be just a
    // symptom of the damaged data. The score is not reset again here, although the import has
    // already run on it.
    if (zipError != UNZ_OK)
        return QStringLiteral("Unable to read compressed MusicXml file %1. Zip error %2.").arg(fullPath).arg(zipError);
    return result;
}
