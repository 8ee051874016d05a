/*
 * Moves a content extract to and from its database row and keeps its typed meta items as XML text.
 * readMetaInfo() parses that text into metaItems, the setters change the items and raise
 * metaChanged, and bindValues() has writeMetaInfo() rebuild the text before it is saved. The
 * extract holds no media itself: blobs and URLs are asked of its content file, which may be gone
 * by then.
 */
#include "content/files/content_extract.h"

#include "content/files/content_file.h"
#include "content/files/content_file_store.h"
#include "content/music/time_sig_data.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "core/xml/xml_stream_reader.h"
#include "database/records/reference_columns.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"

#include <QtCore/QXmlStreamWriter>

#include <atomic>

namespace {

const QString extractTable = QStringLiteral("C_CONTENT_EXTRACT");
const QString metaRoot = QStringLiteral("ContentExtractMetaInfo");
const QString metaItem = QStringLiteral("MetaItem");

// The length of META_INFO in characters.
int metaInfoLength(const QSqlDatabase &database)
{
    static std::atomic<int> length{0};
    return TReferenceColumns::cachedFieldLength(length, database, extractTable, QStringLiteral("META_INFO"), true);
}

bool isAllDigits(const QString &text)
{
    // True for empty text as well, which is why readMetaInfo() tests for that separately.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

} // namespace

void TContentExtract::bindValues(TSqlQuery &query, bool keyOnly) const
{
    query.bindInt(QStringLiteral(":FILE_NUM"), fileNum);
    query.bindInt(QStringLiteral(":EXTRACT_NUM"), extractNum);
    // Statements that only name the row need no more than the two numbers.
    if (keyOnly)
        return;
    // An extract that is not editable saves its source strings, so the row does not take over what
    // text() gives in their place.
    query.bindString(QStringLiteral(":EXTRACT_NAME"), editable ? name.text() : name.source());
    query.bindString(QStringLiteral(":EXTRACT_DESC"), editable ? description.text() : description.source());
    query.bindString(QStringLiteral(":TAGS"), editable ? tags.text() : tags.source());
    query.bindInt(QStringLiteral(":START_POS"), startPos);
    query.bindInt(QStringLiteral(":END_POS"), endPos);
    query.bindBool(QStringLiteral(":IS_DEFAULT"), isDefault);
    query.bindInt(QStringLiteral(":START_BEAT"), startBeat);
    query.bindInt(QStringLiteral(":END_AFTER_BEAT"), endAfterBeat);
    query.bindInt(QStringLiteral(":START_TONALITY"), startTonality);
    query.bindInt(QStringLiteral(":START_KEY_SIG"), startKeySig);
    query.bindInt(QStringLiteral(":START_TONIC_NOTE"), startTonicNote);
    query.bindInt(QStringLiteral(":START_TEMPO"), startTempo);
    // The column holds the number from the time signature table, not the value of startTimeSig
    // itself.
    query.bindInt(QStringLiteral(":START_TIME_SIG_NUM"), TTimeSigData::timeSig(startTimeSig).timeSigNum);
    query.bindInt(QStringLiteral(":NUM_PARTS"), numParts);
    query.bindBool(QStringLiteral(":EDITABLE"), editable);
    query.bindBool(QStringLiteral(":TRANSLATE"), translate);
    // Must come before the length test below, which would otherwise measure the old text. The cast
    // is needed because binding is const while the XML is rebuilt on demand.
    if (metaChanged)
        const_cast<TContentExtract *>(this)->writeMetaInfo();
    // One of the two columns gets the text and the other null. With a column of 100 characters, a
    // text of 100 still fits META_INFO and one of 101 goes to the blob.
    const bool inBlob = metaInfoText.length() > metaInfoLength(query.connection());
    query.bindValue(QStringLiteral(":META_INFO"), inBlob ? QVariant() : QVariant(metaInfoText));
    query.bindValue(QStringLiteral(":META_INFO_BLOB"), inBlob ? QVariant(metaInfoText) : QVariant());
    query.bindValue(QStringLiteral(":IMAGE_PROPERTIES"), QString::fromUtf8(imageProperties.toJson()));
    TReferenceColumns::bindUuid(query, extractTable, uuid, !isBuiltInNum(extractNum));
    // Only HIDDEN is looked up and it stands for both columns, so a schema must have both or
    // neither.
    if (TSqlSchema::hasField(query.connection(), extractTable, QStringLiteral("HIDDEN"))) {
        query.bindBool(QStringLiteral(":HIDDEN"), hidden);
        query.bindBool(QStringLiteral(":IS_DEPRECATED"), deprecated);
    }
}

QString TContentExtract::keyString() const
{
    return QString::number(extractNum);
}

QString TContentExtract::tableName() const
{
    return extractTable;
}

int TContentExtract::getNewKey(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    return query.nextTableKey(result, extractTable);
}

QByteArray TContentExtract::loadBlob(TTaskResult &result) const
{
    // This is the blob of the whole file; the extract's start and end are not applied.
    if (const auto owner = contentFile())
        return owner->loadBlob(result);
    result.setError(tr("The extract's file is no longer loaded."), TErrorTypeNS::etGeneralError);
    return {};
}

QString TContentExtract::publicUrl(TTaskResult &result) const
{
    const auto owner = contentFile();
    if (!owner) {
        result.setError(tr("The extract's file is no longer loaded."), TErrorTypeNS::etGeneralError);
        return {};
    }
    // Only audio is requested by range. Other media pass 0 and 0, whatever positions the extract
    // has.
    if (owner->mediaType == cmtAudio)
        return owner->publicUrl(result, startPos, endPos);
    return owner->publicUrl(result, 0, 0);
}

QString TContentExtract::videoLinkText() const
{
    const auto owner = contentFile();
    if (!owner || !owner->isVideo())
        return {};
    return owner->url;
}

int TContentExtract::nameMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::maxLength(database, extractTable, QStringLiteral("EXTRACT_NAME"));
}

int TContentExtract::descMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::maxLength(database, extractTable, QStringLiteral("EXTRACT_DESC"));
}

int TContentExtract::tagsMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::maxLength(database, extractTable, QStringLiteral("TAGS"));
}

bool TContentExtract::readMetaInfo(TTaskResult &result, const QString &text)
{
    metaItems.clear();
    metaInfoText = text;
    // The state is reset before parsing. If that fails, the items read so far remain, but the
    // original text is kept and unchanged, so a save writes it back as it was.
    metaChanged = false;
    // No text means no meta items and is not an error.
    if (text.isEmpty())
        return true;
    TXmlStreamReader reader(text);
    if (reader.readNextStartElement() && !reader.stream.hasError() && reader.stream.name() != metaRoot)
        reader.fail(tr("Missing top-level element."));
    // The steps from here on run only while there is no error, so the first one ends the parsing
    // and is the one reported.
    if (!reader.stream.hasError())
        reader.attributeIntRange(QStringLiteral("version"), 1, 1);
    while (!reader.stream.hasError() && reader.readNextStartElement()) {
        if (reader.stream.name() != metaItem)
            reader.fail(tr("Unexpected element."));
        int type = 0;
        if (!reader.stream.hasError())
            type = reader.attributeIntRange(QStringLiteral("type"), 0, MetaTypeMax);
        QString value;
        if (!reader.stream.hasError())
            value = reader.readElementText();
        if (!reader.stream.hasError()) {
            // Catalogue entries, the two dates, empty values and plain numbers are not translated:
            // for another type, 120 stays as it is, while 12a is marked for translation.
            const bool translated = type != mtCatalog && type != mtDateComposed && type != mtDatePremiered &&
                                    !value.isEmpty() && !isAllDigits(value);
            // If a type occurs twice, the later value replaces the earlier one.
            metaItems[type].setSource(value, translated);
        }
    }
    if (reader.stream.hasError()) {
        result.setError(tr("Reading meta info"), TErrorTypeNS::etGeneralError, reader.errorText(), 0);
        return false;
    }
    return true;
}

void TContentExtract::writeMetaInfo()
{
    metaInfoText.clear();
    QXmlStreamWriter writer(&metaInfoText);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(metaRoot);
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    for (auto it = metaItems.cbegin(); it != metaItems.cend(); ++it) {
        writer.writeStartElement(metaItem);
        writer.writeAttribute(QStringLiteral("type"), QString::number(it.key()));
        // Writes the source and not the translated text, so readMetaInfo() gets back what it once
        // read. The writer escapes characters such as < and &.
        writer.writeCharacters(it.value().source());
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    metaChanged = false;
}

QString TContentExtract::metaInfo(int type) const
{
    const auto it = metaItems.constFind(type);
    return it == metaItems.cend() ? QString() : it->text();
}

int TContentExtract::metaInfoInt(int type, int defaultValue) const
{
    bool ok = false;
    const int value = metaInfo(type).toInt(&ok);
    // A missing item and text that is not a whole number both give the default: 12 is returned as
    // 12, 12a is not.
    return ok ? value : defaultValue;
}

void TContentExtract::setMetaInfo(int type, const QString &text)
{
    const auto it = metaItems.constFind(type);
    // Setting the same text again leaves the extract unmodified. An item that does not exist yet
    // is added even when the text is empty.
    if (it != metaItems.cend() && it->text() == text)
        return;
    metaItems[type].setText(text);
    // Two marks are needed: this one makes bindValues() rebuild the XML, the next one marks the
    // extract itself as changed.
    metaChanged = true;
    setModified();
}

void TContentExtract::setMetaInfoInt(int type, int value)
{
    setMetaInfo(type, QString::number(value));
}
