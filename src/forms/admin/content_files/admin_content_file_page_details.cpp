/*
 * Edits, adds, deletes, previews and exports items of the content library from the page's buttons
 * and menu actions. The handlers start from the shown item or from a copy of the selection and
 * look the record up by number in TContentFileData. The edit dialogs work on that shared record,
 * and its modified mark, not the dialog's result, decides whether anything is saved. Edits go
 * through saveFileDetails() and a tree refresh, while adding and deleting end in reloadFileList().
 */
#include "forms/admin/content_files/admin_content_file_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_store.h"
#include "core/task_result.h"
#include "forms/admin/content_editors/content_file_editor.h"
#include "forms/admin/content_editors/content_image_editor.h"
#include "forms/admin/content_editors/content_video_preview.h"
#include "forms/admin/content_extract/content_extract_editor.h"
#include "sound/audio/audio_system.h"
#include "widget/progress/long_running_task.h"

#include "ui_admin_content_file_page.h"

#include <memory>

namespace {

// Export kind of a library file.
constexpr int ExportLibraryFile = 1;

} // namespace

// Writes the changed file and extract records and reports a failure to the user itself, so callers
// only choose whether to go on: they refresh the tree after a true result. Without a session
// nothing is written and the result is still true.
bool TAdminContentFilePage::saveFileDetails()
{
    TAppSession *appSession = session();
    if (!appSession)
        return true;
    TTaskResult result;
    if (!TContentFileData::instance()->checkFileSave(result, appSession->database(), doingReload)) {
        errorResult(tr("We couldn't save file/extract details."), result);
        return false;
    }
    return true;
}

// Runs the file editor on the library's own record, so changes are seen afterwards through
// file->modified(). An unknown file number ends the call silently. When the default extract check
// fails, the user gets the error and no editor opens.
void TAdminContentFilePage::editFileDetails(int fileNum)
{
    const QSharedPointer<TContentFile> file = TContentFileData::instance()->findFile(fileNum);
    if (!file)
        return;
    TTaskResult check;
    if (!file->checkDefaultExtract(check)) {
        errorResult(tr("Unable to prepare file details for editing."), check);
        return;
    }
    // Recorded before the editor opens, so the number is in the set even when the user changes
    // nothing; editExtractDetails() records its numbers only after a change.
    searchAddedFiles.insert(fileNum);
    const auto editor = std::make_unique<TContentFileEditor>(session(), this);
    connect(editor.get(), &TContentFileEditor::imagePropertiesClicked, this, &TAdminContentFilePage::showImageEditor);
    const bool used = contentUsage.allFiles.contains(fileNum);
    // A file in use stays editable only if the settings allow changing used media. With
    // file->editable true, used true and editUsedMedia() false the result is false; the editor
    // still opens, but is told so.
    const bool editable = file->editable && (!used || TProgramSettings::instance()->editUsedMedia());
    editor->showItem(file, editable, used);
    editor->exec();
    if (file->modified()) {
        searchAddedFiles.insert(fileNum);
        if (saveFileDetails())
            refreshFileTree(false);
    }
}

// Works like editFileDetails() for one extract, but needs the owning file too, because the editor
// is shown with both. A null extract or one without a file is ignored.
void TAdminContentFilePage::editExtractDetails(QSharedPointer<TContentExtract> extract)
{
    if (!extract)
        return;
    const QSharedPointer<TContentFile> file = extract->contentFile();
    if (!file)
        return;
    const auto editor = std::make_unique<TContentExtractEditor>(this);
    const bool used = contentUsage.allExtracts.contains(extract->extractNum);
    const bool editable = extract->editable && (!used || TProgramSettings::instance()->editUsedMedia());
    if (!editor->showExtract(file, extract, editable, used))
        return;
    editor->exec();
    if (extract->modified()) {
        searchAddedFiles.insert(file->fileNum);
        searchAddedExtracts.insert(extract->extractNum);
        if (saveFileDetails())
            refreshFileTree(false);
    }
}

void TAdminContentFilePage::on_actionEditDetails_triggered()
{
    qCDebug(lcAdminContentFilePage) << "actionEditDetails_clicked";
    TAudioSystem::instance()->stopAll();
    // scrapePage() comes first so that pending page edits are written before a dialog opens on the
    // same records; if that fails, nothing opens.
    if (!scrapePage() || (shown.type != FileItem && shown.type != ExtractItem) || !hasAccess(3))
        return;
    if (shown.type == FileItem) {
        editFileDetails(shown.value);
        return;
    }
    const QSharedPointer<TContentExtract> extract = TContentFileData::instance()->findExtract(shown.value);
    if (extract && extract->contentFile())
        editExtractDetails(extract);
}

void TAdminContentFilePage::on_btnEdit_clicked()
{
    qCDebug(lcAdminContentFilePage).noquote() << "on_btnEdit_clicked: shown" << keyText(shown);
    on_actionEditDetails_triggered();
}

// Adds an extract based on the shown extract or, for a shown file, on its default extract, then
// opens it in the extract editor. Other kinds of row leave source null and end the call.
void TAdminContentFilePage::on_actionNewExtract_triggered()
{
    TAudioSystem::instance()->stopAll();
    if (!scrapePage() || !hasAccess(3))
        return;
    TContentFileData *data = TContentFileData::instance().get();
    QSharedPointer<TContentExtract> source;
    QSharedPointer<TContentFile> file;
    if (shown.type == ExtractItem) {
        source = data->findExtract(shown.value);
        file = source ? source->contentFile() : nullptr;
    } else if (shown.type == FileItem) {
        file = data->findFile(shown.value);
        const QSharedPointer<TContentExtract> defaultExtract = file ? file->defaultExtract() : nullptr;
        if (defaultExtract && defaultExtract->contentFile() == file)
            source = defaultExtract;
    }
    if (!source || !file)
        return;
    // Extracts can be added for audio, notation and video; other kinds, such as images and MIDI,
    // stop here without a message.
    if (file->mediaType != cmtAudio && file->mediaType != cmtNotation && file->mediaType != cmtVideo)
        return;
    TTaskResult result;
    const QSharedPointer<TContentExtract> extract = data->addExtract(source, result, session()->database());
    if (!extract) {
        errorResult(tr("Unable to get new extract number."), result);
        return;
    }
    searchAddedFiles.insert(file->fileNum);
    searchAddedExtracts.insert(extract->extractNum);
    reloadFileList(TTypeValue{ExtractItem, extract->extractNum});
    // The reload re-reads the library and may end on another row. The editor opens only if an
    // extract is shown, on the record looked up afresh by number, as the one from addExtract() may
    // no longer be the library's.
    if (shown.type != ExtractItem)
        return;
    if (const QSharedPointer<TContentExtract> added = data->findExtract(shown.value))
        editExtractDetails(added);
}

// Works in a fixed order: check access and row types, check the records for locks, ask once, mark
// them deleted, reload. One refused record stops the whole request before anything is marked.
void TAdminContentFilePage::on_btnDelete_clicked()
{
    qCDebug(lcAdminContentFilePage).noquote() << "on_btnDelete_clicked: shown" << keyText(shown);
    TAudioSystem::instance()->stopAll();
    // A copy, since the reload at the end can change the selection.
    const QList<TTypeValue> rows = selected;
    if (rows.isEmpty())
        return;
    // Deleting is the administrator's, whatever the buttons show.
    if (!hasAccess(4))
        return;
    const int firstType = rows.constFirst().type;
    // Starts at the second row and compares with the first. File 12 with extract 40 gets the
    // second message, a file followed by a group row the first. A single group row passes the loop
    // and is dropped by the later FileItem test.
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const int type = rows.at(i).type;
        if (type != FileItem && type != ExtractItem) {
            warningTitled(tr("Remove multiple items"), tr("You may only select files OR extracts."));
            return;
        }
        if (type != firstType) {
            warningTitled(tr("Remove multiple items"),
                          tr("You may only select files OR extracts, but not both at the same time."));
            return;
        }
    }
    // Asked for while the rows still exist; once the tree is rebuilt there is nothing left to work
    // out the neighbour from.
    const TTypeValue after = ui->fileTree->itemTypeValue(ui->fileTree->itemAfterRemoval());
    TContentFileData *data = TContentFileData::instance().get();

    if (firstType == ExtractItem) {
        QList<QSharedPointer<TContentExtract>> extracts;
        for (const TTypeValue &row : rows) {
            if (const QSharedPointer<TContentExtract> extract = data->findExtract(row.value))
                extracts.append(extract);
        }
        if (rows.size() == 1) {
            const QString title = tr("Delete extract");
            if (extracts.isEmpty())
                return;
            const QSharedPointer<TContentExtract> &extract = extracts.constFirst();
            // The default extract is refused before the lock test, so even one that no question
            // uses cannot be deleted here.
            if (extract->isDefault) {
                warningTitled(title, tr("You may not delete a default extract."));
                return;
            }
            if (isLocked(*extract)) {
                warningTitled(title, tr("You may not delete an extract used by questions."));
                return;
            }
            if (!askYesNoTitled(title, tr("Are you sure you wish to delete this extract?")))
                return;
        } else {
            const QString title = tr("Delete multiple extracts");
            const QString deselect = QStringLiteral("\n\n") + tr("You can deselect that extract, and try again.");
            for (const QSharedPointer<TContentExtract> &extract : std::as_const(extracts)) {
                if (extract->isDefault) {
                    warningTitled(title, tr("You have selected multiple extracts to delete, but you may not delete "
                                            "a default extract.")
                                             + deselect);
                    return;
                }
                if (isLocked(*extract)) {
                    warningTitled(title, tr("You have selected multiple extracts to delete, but you may not delete "
                                            "an extract used by questions.")
                                             + deselect);
                    return;
                }
            }
            if (!askYesNoTitled(title, tr("Are you sure you wish to delete %1 extracts?").arg(rows.size())))
                return;
        }
        // The records are marked first; reloadFileList() then saves them before it reads the
        // library again, and shows the row found above. The task object lives until the return, so
        // it spans that reload.
        for (const QSharedPointer<TContentExtract> &extract : std::as_const(extracts))
            extract->setDeleted();
        TLongRunningTask task(this, tr("Deleting extracts"), true, 0);
        reloadFileList(after);
        return;
    }

    if (firstType != FileItem)
        return;
    QList<QSharedPointer<TContentFile>> files;
    for (const TTypeValue &row : rows) {
        if (const QSharedPointer<TContentFile> file = data->findFile(row.value))
            files.append(file);
    }
    if (rows.size() == 1) {
        if (files.isEmpty())
            return;
        const QSharedPointer<TContentFile> &file = files.constFirst();
        if (isLocked(*file)) {
            warningTitled(tr("Delete item"), tr("You may not delete an item used by questions."));
            return;
        }
        if (!askYesNo(tr("Are you sure you wish to delete this item?") + QStringLiteral("\n\n") + file->title()))
            return;
    } else {
        const QString title = tr("Delete multiple items");
        for (const QSharedPointer<TContentFile> &file : std::as_const(files)) {
            if (isLocked(*file)) {
                warningTitled(title, tr("You have selected multiple items to delete, but you may not delete an "
                                        "item used by questions.")
                                         + QStringLiteral("\n\n") + tr("You can deselect that item, and try again."));
                return;
            }
        }
        if (!askYesNoTitled(title, tr("Are you sure you wish to delete %1 items from the library?").arg(rows.size())))
            return;
    }
    TLongRunningTask task(this, tr("Deleting items"), true, 0);
    TContentFileStore *store = TContentFileStore::global();
    for (const QSharedPointer<TContentFile> &file : std::as_const(files)) {
        file->setDeleted();
        // The cached bytes go; the stored ones go with the record.
        if (store && !file->uuid.isNull())
            store->invalidateBlob(file->uuid);
    }
    reloadFileList(after);
}

namespace {

// The extract the image and video buttons work on: the shown extract, or the shown file's
// default extract.
QSharedPointer<TContentExtract> buttonExtract(const TTypeValue &shown)
{
    // Null when the record is not found or the row is neither a file nor an extract; both callers
    // then do nothing.
    TContentFileData *data = TContentFileData::instance().get();
    if (shown.type == TAdminContentFilePage::ExtractItem)
        return data->findExtract(shown.value);
    if (shown.type == TAdminContentFilePage::FileItem) {
        if (const QSharedPointer<TContentFile> file = data->findFile(shown.value))
            return file->defaultExtract();
    }
    return nullptr;
}

} // namespace

void TAdminContentFilePage::on_btnEyeImageProperties_clicked()
{
    qCDebug(lcAdminContentFilePage).noquote() << "on_btnEyeImageProperties_clicked: shown" << keyText(shown);
    TAudioSystem::instance()->stopAll();
    // shown is a single item, so with several rows selected the button would act on just one of
    // them.
    if (selected.size() != 1)
        return;
    const QSharedPointer<TContentExtract> extract = buttonExtract(shown);
    if (!extract)
        return;
    {
        // The inner block destroys the editor before the modified flag is read and the tree
        // refreshed.
        TContentImageEditor editor(extract, this);
        editor.exec();
    }
    if (extract->modified() && saveFileDetails())
        refreshFileTree(false);
}

void TAdminContentFilePage::on_btnPlayVideo_clicked()
{
    if (selected.size() != 1)
        return;
    const QSharedPointer<TContentExtract> extract = buttonExtract(shown);
    if (!extract)
        return;
    TContentVideoPreview preview(extract, this);
    preview.exec();
}

void TAdminContentFilePage::on_actionExportTransfer_triggered()
{
    qCDebug(lcAdminContentFilePage) << "actionExportTransfer_triggered";
    TAudioSystem::instance()->stopAll();
    const QList<TTypeValue> rows = selected;
    // Works from the selection, not the shown item: exactly one file row with a positive number.
    // Extract rows are turned down rather than exported through their file.
    if (rows.size() != 1 || rows.constFirst().type != FileItem || rows.constFirst().value <= 0)
        return;
    const QSharedPointer<TContentFile> file = TContentFileData::instance()->findFile(rows.constFirst().value);
    if (file && session())
        session()->exportXml(this, this, ExportLibraryFile, file->fileNum, file->title());
}
