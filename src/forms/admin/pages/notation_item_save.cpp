#include "forms/admin/pages/notation_item_save.h"

#include "application/session/app_session.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_store.h"
#include "core/task_result.h"
#include "database/records/assign_if_different.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/content_editors/content_file_editor.h"
#include "sound/audio/audio_system.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QScopeGuard>

Q_LOGGING_CATEGORY(lcNotationItemSave, "kd.admin.notation_item_save")

namespace {

// The fields the save changes, as they were, so that a failure puts them back.
struct TSavedFields
{
    explicit TSavedFields(const TContentFile &file)
        : fileName(file.fileName)
        , url(file.url)
        , titleText(file.titleText)
        , copyright(file.copyright)
        , mediaType(file.mediaType)
        , sizeKb(file.sizeKb)
        , uuid(file.uuid)
        , modified(file.modifiedFlag())
        , defaultExtract(file.defaultExtract())
    {
        if (defaultExtract)
            extract = *defaultExtract;
    }

    void restore(TContentFile &file) const
    {
        file.fileName = fileName;
        file.url = url;
        file.titleText = titleText;
        file.copyright = copyright;
        file.mediaType = mediaType;
        file.sizeKb = sizeKb;
        file.uuid = uuid;
        file.setModified(modified);
        if (defaultExtract)
            *defaultExtract = extract;
        // Put back without a mark: the library is told of the change itself.
        TContentFileData::instance()->noteChange();
    }

    QString fileName;
    QString url;
    TTranslatedField<9> titleText;
    TTranslatedField<12> copyright;
    int mediaType;
    int sizeKb;
    QUuid uuid;
    bool modified;
    // The default extract, whose facts the score gives, as it was.
    TContentExtractPtr defaultExtract;
    TContentExtract extract;
};

// Writes the file with its extracts in one transaction, when it needs writing.
bool writeFile(TTaskResult &result, const QSqlDatabase &database, TContentFile &file)
{
    if (!file.modified())
        return true;
    // Deleted extracts leave the file with the write and come back when it rolls back.
    const auto counted = qScopeGuard([] { TContentFileData::instance()->noteChange(); });
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    if (!file.writeDB(result, query)) {
        result.wrapError(QCoreApplication::translate("NotationItemSave", "We couldn't save file details."));
        return false;
    }
    if (!transaction.commit(result)) {
        result.wrapError(QCoreApplication::translate("NotationItemSave", "We couldn't commit file details."));
        return false;
    }
    return true;
}

} // namespace

bool saveNotationItem(TTaskResult &result, TAppSession *session, QWidget *parent, const QByteArray &bytes,
                      const TContentFilePtr &file, bool keepExtractMetadata)
{
    result.clear();
    if (!session || !file) {
        result.setError(QCoreApplication::translate("NotationItemSave", "There is no library item to save to."),
                        TErrorTypeNS::etGeneralError);
        return false;
    }
    if (bytes.isEmpty()) {
        // A score that could not be written out gives no bytes; an item of nothing is no save.
        result.setError(QCoreApplication::translate("NotationItemSave", "There is no notation to store."),
                        TErrorTypeNS::etGeneralError);
        result.wrapError(
            QCoreApplication::translate("NotationItemSave", "Unable to upload file to cloud or database."));
        return false;
    }
    const TSavedFields saved(*file);
    const bool isNew = file->insertedFlag();
    qCDebug(lcNotationItemSave) << "saveNotationItem: file" << file->fileNum << "new" << isNew << "bytes"
                                << bytes.size();

    if (file->fileName.isEmpty()) {
        file->fileName = QStringLiteral("notation editor.kolml");
        file->setModified();
    }
    const int sizeKb = int((bytes.size() + 1023) / 1024);
    bool changed = assignIfDifferent(file->mediaType, cmtNotation);
    changed |= assignIfDifferent(file->url, file->fileName);
    changed |= assignIfDifferent(file->sizeKb, sizeKb);
    if (changed)
        file->setModified();
    if (!file->checkDefaultExtract(result)) {
        saved.restore(*file);
        return false;
    }

    // The default extract takes its length, key, tempo and time signature from the score,
    // and the file the score's title and copyright, unless the caller keeps them.
    const TContentExtractPtr extract = file->defaultExtract();
    QByteArray score = bytes;
    QBuffer scoreBuffer(&score);
    if (!scoreBuffer.open(QIODevice::ReadOnly)) {
        result.setError(QCoreApplication::translate("NotationItemSave", "Unable to open notation for reading."),
                        TErrorTypeNS::etGeneralError);
        saved.restore(*file);
        return false;
    }
    if (!TAudioSystem::convertMedia(nullptr, result, extract, &scoreBuffer, nullptr, parent, keepExtractMetadata)) {
        saved.restore(*file);
        return false;
    }
    if (extract->name.text().isEmpty()) {
        extract->name.setSource(file->fileName, false);
        extract->setModified();
    }

    // The bytes first, under a new UUID: until the record names it, the record in the
    // database keeps the bytes it had, and a failed upload changes nothing the library shows.
    TContentFileStore *store = TContentFileStore::global();
    QByteArray stored = bytes;
    QBuffer buffer(&stored);
    QUuid uuid;
    const bool uploaded = store && buffer.open(QIODevice::ReadOnly)
        && store->loadBlobFromFile(uuid, buffer, file->fileName, result) && result.isOk() && !uuid.isNull();
    if (!uploaded) {
        if (result.isOk())
            result.setError(QCoreApplication::translate("NotationItemSave", "No content-file store is open."),
                            TErrorTypeNS::etGeneralError);
        result.wrapError(
            QCoreApplication::translate("NotationItemSave", "Unable to upload file to cloud or database."));
        saved.restore(*file);
        return false;
    }
    if (assignIfDifferent(file->uuid, uuid))
        file->setModified();

    // A new item gets its details before its one write.
    if (isNew) {
        TContentFileEditor editor(session, parent);
        editor.showItem(file, file->editable, false);
        editor.exec();
    }

    if (!writeFile(result, session->database(), *file)) {
        qCWarning(lcNotationItemSave) << "saveNotationItem: file" << file->fileNum << "not written; the bytes under"
                                      << uuid << "belong to no record";
        saved.restore(*file);
        return false;
    }
    return true;
}
