/*
 * Keeps a content file's row and its list of extracts together: copying, creating and writing a
 * file carries the extracts along. The title is not a column of the file's row but the name of the
 * default extract, and the length too is read from that extract. A write handles the file's row
 * first, then the deleted extracts, then the remaining ones. Its changes to the list take the
 * registry's lock through extractListLock and are put back if the write is rolled back. The bytes
 * are not held here but asked from the global store by UUID.
 */
#include "content/files/content_file.h"

#include "content/files/content_file_store.h"
#include "content/reference/composer.h"
#include "core/task_result.h"
#include "database/records/record_list_undo.h"
#include "database/records/reference_columns.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"

namespace {

const QString fileTable = QStringLiteral("C_CONTENT_FILE");

} // namespace

// extractListLock stays null, as the copy is in no registry yet. The life token is a new one,
// because it has to tell of this object's life and not of the original's.
TContentFile::TContentFile(const TContentFile &other)
    : TDataRecord(other),
      titleText(other.titleText),
      fileNum(other.fileNum),
      fileName(other.fileName),
      mediaType(other.mediaType),
      url(other.url),
      composerNum(other.composerNum),
      copyright(other.copyright),
      uuid(other.uuid),
      editable(other.editable),
      translate(other.translate),
      sizeKb(other.sizeKb),
      hidden(other.hidden),
      deprecated(other.deprecated),
      mLifeToken(std::make_shared<char>())
{
    extracts.reserve(other.extracts.size());
    // Each extract is duplicated; sharing the pointers would let edits of the copy change the
    // original.
    for (const TContentExtractPtr &extract : other.extracts)
        extracts.append(TContentExtractPtr::create(*extract));
}

void TContentFile::bindValues(TSqlQuery &query, bool keyOnly) const
{
    query.bindInt(QStringLiteral(":FILE_NUM"), fileNum);
    if (keyOnly)
        return;
    query.bindString(QStringLiteral(":COPYRIGHT"), editable ? copyright.text() : copyright.source());
    query.bindString(QStringLiteral(":FILE_NAME"), fileName);
    query.bindInt(QStringLiteral(":CONTENT_TYPE"), mediaType);
    query.bindString(QStringLiteral(":URL"), url);
    query.bindInt(QStringLiteral(":COMPOSER_NUM"), composerNum, TSqlQuery::nmEmptyIsNull, 0);
    query.bindString(QStringLiteral(":UUID"), uuid.toString(QUuid::WithBraces));
    query.bindBool(QStringLiteral(":EDITABLE"), editable);
    query.bindBool(QStringLiteral(":TRANSLATE"), translate);
    query.bindInt(QStringLiteral(":SIZE_KB"), sizeKb);
    // The check for HIDDEN stands for both columns, so a schema has to have the two together.
    if (TSqlSchema::hasField(query.connection(), fileTable, QStringLiteral("HIDDEN"))) {
        query.bindBool(QStringLiteral(":HIDDEN"), hidden);
        query.bindBool(QStringLiteral(":IS_DEPRECATED"), deprecated);
    }
}

QString TContentFile::keyString() const
{
    return QString::number(fileNum);
}

bool TContentFile::modified() const
{
    // A changed extract makes the whole file count as modified, which is how checkFileSave notices
    // it.
    if (TDataRecord::modified())
        return true;
    return std::any_of(extracts.cbegin(), extracts.cend(),
                       [](const TContentExtractPtr &extract) { return extract->modified(); });
}

QString TContentFile::tableName() const
{
    return fileTable;
}

bool TContentFile::writeDB(TTaskResult &result, TSqlQuery &query)
{
    // Read before the base write, so the test further down does not depend on what that write does
    // to the flag.
    const bool wasDeleted = deletedFlag();
    if (!TDataRecord::writeDB(result, query))
        return false;
    const bool extractsModified = std::any_of(extracts.cbegin(), extracts.cend(),
                                              [](const TContentExtractPtr &extract) { return extract->modified(); });
    // The extracts of a deleted file are not written one by one.
    if (!extractsModified || wasDeleted)
        return true;
    // Deleted extracts go first and from the end, so removing one leaves the indexes still to be
    // visited unchanged. The local pointer keeps the extract alive after its removal, for the undo
    // action.
    for (qsizetype i = extracts.size() - 1; i >= 0; --i) {
        const TContentExtractPtr extract = extracts.at(i);
        if (!extract->deletedFlag())
            continue;
        if (!extract->writeDB(result, query))
            return false;
        {
            // The lock covers the change of the list only, not the database write. A file outside
            // the registry has no lock, and QWriteLocker does nothing with a null pointer.
            QWriteLocker locker(extractListLock);
            extracts.removeAt(i);
        }
        // The action holds a plain pointer to this file, so it has to ask the life token before
        // touching it.
        TRecordListUndo::addUndoAction(query, [life = std::weak_ptr<char>(mLifeToken), self = this, i, extract] {
            if (life.expired())
                return;
            QWriteLocker locker(self->extractListLock);
            TRecordListUndo::reinsert(self->extracts, i, extract);
        });
    }
    for (const TContentExtractPtr &extract : std::as_const(extracts)) {
        if (!extract->writeDB(result, query))
            return false;
    }
    return true;
}

int TContentFile::getNewKey(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    return query.nextTableKey(result, fileTable);
}

QSharedPointer<TContentFile> TContentFile::createNew(TTaskResult &result, const QSqlDatabase &database)
{
    // Both numbers are fetched before any object is made, so a failure returns null with nothing
    // half built.
    const int fileNumber = getNewKey(result, database);
    if (!result.isOk())
        return {};
    const int extractNumber = TContentExtract::getNewKey(result, database);
    if (!result.isOk())
        return {};
    auto file = QSharedPointer<TContentFile>::create();
    file->fileNum = fileNumber;
    file->setInserted();
    auto extract = TContentExtractPtr::create();
    extract->fileNum = fileNumber;
    extract->extractNum = extractNumber;
    extract->isDefault = true;
    extract->setInserted();
    extract->file = file;
    file->extracts.append(extract);
    return file;
}

void TContentFile::setTitle(const QString &text)
{
    titleText.setText(text);
    const TContentExtractPtr extract = defaultExtract();
    // The file itself is not marked here: modified() reports the change through the extract.
    if (extract && extract->name.text() != text) {
        extract->name.setText(text);
        extract->setModified();
    }
}

TContentExtractPtr TContentFile::defaultExtract() const
{
    for (const TContentExtractPtr &extract : extracts) {
        if (extract->isDefault)
            return extract;
    }
    return {};
}

bool TContentFile::checkDefaultExtract(TTaskResult &result) const
{
    // A file about to be deleted passes without a default extract.
    if (deletedFlag() || defaultExtract())
        return true;
    result.setError(tr("File object missing default extract.  Number %1.  FileName '%2'.").arg(fileNum).arg(fileName),
                    TErrorTypeNS::etGeneralError);
    return false;
}

bool TContentFile::isTimed() const
{
    return mediaType == cmtAudio || mediaType == cmtNotation || mediaType == cmtMidi || mediaType == cmtVideo;
}

int TContentFile::durationMs() const
{
    // An image's endPos is its height, so untimed media give 0. For notation the number returned
    // is a count of bars, not milliseconds.
    if (!isTimed())
        return 0;
    const TContentExtractPtr extract = defaultExtract();
    return extract ? extract->endPos : 0;
}

QString TContentFile::composerName(bool lastNameFirst) const
{
    return TComposerData::instance()->composerName(composerNum, lastNameFirst);
}

QByteArray TContentFile::loadBlob(TTaskResult &result) const
{
    TContentFileStore *store = TContentFileStore::global();
    if (!store) {
        result.setError(TContentFileStore::tr("No content-file store is open."), TErrorTypeNS::etGeneralError);
        return {};
    }
    QByteArray data;
    store->getBlob(uuid, data, result);
    // After a failure, bytes already received are dropped.
    return result.isOk() ? data : QByteArray();
}

QString TContentFile::publicUrl(TTaskResult &result, int start, int end) const
{
    TContentFileStore *store = TContentFileStore::global();
    if (!store) {
        result.setError(TContentFileStore::tr("No content-file store is open."), TErrorTypeNS::etGeneralError);
        return {};
    }
    return store->getBlobPublicURL(uuid, start, end, result);
}

QString TContentFile::extractCaption(const TContentExtractPtr &extract) const
{
    return title() + QLatin1Char(' ') + extract->rangeText(mediaType);
}

int TContentFile::copyrightMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::maxLength(database, fileTable, QStringLiteral("COPYRIGHT"));
}

int TContentFile::fileNameMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::maxLength(database, fileTable, QStringLiteral("FILE_NAME"));
}

QString TContentFile::mediaTypeName(int mediaType)
{
    return TContentMediaTypeNames::name(mediaType);
}

TIntTextList TContentFile::mediaTypeList(bool withUnknown)
{
    TIntTextList list;
    if (withUnknown)
        list.add(cmtUnknown, mediaTypeName(cmtUnknown));
    for (int type : {cmtAudio, cmtImage, cmtNotation, cmtVideo})
        list.add(type, mediaTypeName(type));
    return list;
}
