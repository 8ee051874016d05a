/*
 * Reads and writes the XML envelope around an item of derived data: a versioned container with a
 * header, which names the source content and the item type, and a content element. The envelope is
 * handled here, while readContent and writeContent deal with the content element. The header is
 * written first, so a reader can refuse a wrong type before it parses any content.
 */
#include "sound/analysis/derived_data_item.h"

#include "core/task_result.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUuid>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>

namespace {

// These names are the file format: changing one makes existing cache files unreadable or drops the
// value it labels.
const QString kContainer = QStringLiteral("DerivedDataContainer");
const QString kHeader = QStringLiteral("DerivedDataHeaderContainer");
const QString kContent = QStringLiteral("DerivedDataContentContainer");
const QString kUuid = QStringLiteral("OriginalContentUuid");
const QString kHash = QStringLiteral("OriginalContentHash");
const QString kTypeLabel = QStringLiteral("DerivedDataTypeLabel");
// Compared as exact text on reading, so a new value turns away the files written before.
const QString kVersion = QStringLiteral("1");

} // namespace

TDerivedDataItem::TDerivedDataItem(const QString &typeLabel)
    : mTypeLabel(typeLabel)
{
}

QString TDerivedDataItem::cacheFileName() const
{
    // Parsing and printing the id again gives one spelling: upper case, braces or outer spaces
    // lead to the same file name. An id that is no UUID, or the null UUID, gives an empty name.
    const QUuid uuid = QUuid::fromString(mOriginalContentUuid.trimmed());
    if (uuid.isNull())
        return QString();
    return uuid.toString(QUuid::WithoutBraces) + QLatin1Char('.') + mTypeLabel;
}

bool TDerivedDataItem::readXml(QIODevice &device, TTaskResult &result)
{
    // Cleared first, so a reused item doesn't stay valid from an earlier read; a file without a
    // content element returns false.
    mValid = false;
    QXmlStreamReader reader(&device);
    if (!reader.readNextStartElement()) {
        result.setError(QStringLiteral("Can't read xml start element"), TErrorTypeNS::etGeneralError);
        return false;
    }
    // A raised error keeps the loop below from starting and is turned into the result after it.
    if (reader.name() != kContainer)
        reader.raiseError(QStringLiteral("Missing top-level element."));
    else if (reader.attributes().value(QStringLiteral("version")) != kVersion)
        reader.raiseError(QStringLiteral("cache data is incompatible version."));

    // Each branch has to consume its whole element, or the next call would step into its children
    // instead of on to its sibling.
    while (!reader.hasError() && reader.readNextStartElement()) {
        if (reader.name() == kHeader) {
            // The header has already set its error in the result, so this returns without going
            // through the reader check below.
            if (!readHeader(reader, result))
                return false;
        } else if (reader.name() == kContent) {
            readContent(reader, result);
        } else {
            reader.skipCurrentElement();
        }
    }
    if (reader.hasError())
        result.setError(reader.errorString(), TErrorTypeNS::etGeneralError);
    return mValid;
}

bool TDerivedDataItem::readHeader(QXmlStreamReader &reader, TTaskResult &result)
{
    result = TTaskResult();
    QString uuid;
    QString hash;
    QString label;
    while (reader.readNextStartElement()) {
        if (reader.name() == kUuid)
            uuid = reader.readElementText();
        else if (reader.name() == kHash)
            hash = reader.readElementText();
        else if (reader.name() == kTypeLabel)
            label = reader.readElementText();
        else
            reader.skipCurrentElement();
    }
    if (reader.hasError()) {
        result.setError(reader.errorString(), TErrorTypeNS::etGeneralError);
        return false;
    }
    // Taken over before the label check: the item then carries the file's id and hash, even when
    // the type turns out not to match.
    mOriginalContentUuid = uuid;
    mOriginalContentHash = hash;
    if (label != mTypeLabel)
        result.setError(QStringLiteral("Data Item %1 in file not the same as requested type %2").arg(label, mTypeLabel),
                        TErrorTypeNS::etGeneralError);
    return result.isOk();
}

void TDerivedDataItem::writeHeader(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(kHeader);
    writer.writeTextElement(kUuid, mOriginalContentUuid);
    writer.writeTextElement(kHash, mOriginalContentHash);
    writer.writeTextElement(kTypeLabel, mTypeLabel);
    writer.writeEndElement();
}

bool TDerivedDataItem::writeXml(QIODevice &device, TTaskResult &result) const
{
    QXmlStreamWriter writer(&device);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument();
    writer.writeStartElement(kContainer);
    writer.writeAttribute(QStringLiteral("version"), kVersion);
    writeHeader(writer);
    writer.writeStartElement(kContent);
    const bool written = writeContent(writer, result);
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    // A failure of the writer takes precedence. Otherwise an error set by writeContent keeps its
    // own message, and the general one is used just when it returned false without setting any.
    if (writer.hasError())
        result.setError(QStringLiteral("Error writing derived data xml"), TErrorTypeNS::etGeneralError);
    else if (!written && result.isOk())
        result.setError(QStringLiteral("Error writing derived data xml"), TErrorTypeNS::etGeneralError);
    return result.isOk();
}
