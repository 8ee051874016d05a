/*
 * Opens library notation in a reusable editor form and stores what comes back, either in a new
 * item or in the one it was opened from. The new and edit actions record the target in
 * notationEditNew, notationEditFileNum and notationEditDoNotSave before they show the form, and
 * the accepted handler reads those three fields to decide whether and where to save. One form
 * serves both actions, so the fields describe its latest use. Copying bypasses the editor: it
 * fetches the bytes, has the data object make a copy of the item and saves the bytes into that
 * copy.
 */
#include "forms/admin/content_files/admin_content_file_page.h"

#include "application/session/app_session.h"
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_store.h"
#include "core/task_result.h"
#include "forms/admin/notation_editor/notation_editor_user.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/pages/notation_item_save.h"
#include "widget/admin/admin_form.h"
#include "sound/audio/audio_system.h"
#include "widget/progress/long_running_task.h"

#include <memory>

namespace {

// Editor modes: the item may be changed, it is locked, or it is only viewed.
constexpr int EditMode = 0;
constexpr int LockedMode = 1;
constexpr int ViewMode = 2;

// Gives null when the form is null, is not a generic admin form or holds another kind of page,
// because qobject_cast passes null on and rejects a wrong type. Callers need just one check.
TNotationEditorUser *editorOf(TAdminForm *form)
{
    auto *generic = qobject_cast<TAdminFormGeneric *>(form);
    return generic ? qobject_cast<TNotationEditorUser *>(generic->page()) : nullptr;
}

// The bytes of a library item, with the store's progress shown after a moment.
QByteArray fetchMedia(QWidget *parent, const TContentFile &file, TTaskResult &result)
{
    // Lives until the function returns, so the progress display covers the whole load, and its
    // destruction also ends the connection made below.
    TLongRunningTask task(parent, TAdminContentFilePage::tr("Fetching media"), true, 100);
    // The connection is queued, so a progress signal reaches the task when its thread handles
    // events, not inside the code that emits it.
    if (TContentFileStore *store = TContentFileStore::global())
        QObject::connect(store, &TContentFileStore::transferProgress, &task, &TLongRunningTask::setProgressPercent,
                         Qt::QueuedConnection);
    return file.loadBlob(result);
}

} // namespace

void TAdminContentFilePage::on_actionNewNotation_triggered()
{
    TAudioSystem::instance()->stopAll();
    TAppSession *appSession = session();
    // Making items is the teacher's, whatever the menu shows.
    if (!appSession || !hasAccess(3))
        return;
    // Remembered before the form is made, because the pointer is set from then on and could no
    // longer tell a first use from a reuse.
    const bool created = !notationEditor;
    if (created)
        notationEditor = TNotationEditorUser::createEditorForm(appSession, appSession->mainPageWidget())->hostForm();
    TNotationEditorUser *editor = editorOf(notationEditor);
    if (!editor)
        return;
    editor->newNotation();
    // No item exists yet, so the number stays 0 and notationEditNew alone lets the accepted
    // handler go on. The library item is created when the editor is accepted, so an abandoned
    // editor leaves none behind.
    notationEditFileNum = 0;
    notationEditNew = true;
    notationEditDoNotSave = false;
    Q_EMIT showAdminForm(notationEditor, created);
    // Connected just once, when the form is made. A second connection on reuse would run the save
    // twice for one accept.
    if (created)
        connect(notationEditor.data(), &TKoldarShowForm::accepted, this, &TAdminContentFilePage::notationEditor_accepted);
}

// Opens the shown file or extract. Whole files are loaded as bytes, extracts are handed over as
// objects, and the mode and the notationEditDoNotSave flag are chosen together so that a view that
// may not be changed is not stored either.
void TAdminContentFilePage::on_actionEditNotation_triggered()
{
    qCDebug(lcAdminContentFilePage) << "btnEditNotation_clicked";
    TAudioSystem::instance()->stopAll();
    TAppSession *appSession = session();
    if (!appSession || !scrapeFile())
        return;
    if (shown.type != FileItem && shown.type != ExtractItem)
        return;
    TContentFileData *data = TContentFileData::instance().get();
    QSharedPointer<TContentFile> file;
    QSharedPointer<TContentExtract> extract;
    // Either way the code ends with a file to check. An extract leads to its owning file, and an
    // extract that is not found gives a null file, which the next test turns away.
    if (shown.type == FileItem) {
        file = data->findFile(shown.value);
    } else {
        extract = data->findExtract(shown.value);
        file = extract ? extract->contentFile() : nullptr;
    }
    if (!file || file->mediaType != cmtNotation)
        return;
    QByteArray bytes;
    // For an extract the bytes stay empty and openNotation gets the extract itself. For a whole
    // file the extract pointer is null instead.
    if (!extract) {
        TTaskResult result;
        bytes = fetchMedia(this, *file, result);
        if (!result.isOk()) {
            errorResult(tr("Could not fetch notation"), result);
            return;
        }
    }
    // Set after the fetch has succeeded, so a failed fetch leaves the editor's previous target as
    // it was.
    notationEditNew = false;
    notationEditFileNum = file->fileNum;
    int mode = ViewMode;
    // An extract is view only for everyone, including users with access 3. For a whole file,
    // access 3 gives EditMode, or LockedMode when the item is locked, and a user without it gets
    // ViewMode. Of these cases, EditMode alone leaves notationEditDoNotSave false.
    if (extract) {
        notationEditDoNotSave = true;
    } else if (hasAccess(3)) {
        // A locked item (not editable, or used by questions while used media stay as they
        // are) is shown locked and never stored into, whatever the menu offered.
        const bool locked = isLocked(*file);
        notationEditDoNotSave = locked;
        mode = locked ? LockedMode : EditMode;
    } else {
        notationEditDoNotSave = true;
    }
    const bool created = !notationEditor;
    if (created)
        notationEditor = TNotationEditorUser::createEditorForm(appSession, appSession->mainPageWidget())->hostForm();
    TNotationEditorUser *editor = editorOf(notationEditor);
    if (!editor)
        return;
    editor->openNotation(bytes, mode, file->title(), extract);
    Q_EMIT showAdminForm(notationEditor, created);
    if (created)
        connect(notationEditor.data(), &TKoldarShowForm::accepted, this, &TAdminContentFilePage::notationEditor_accepted);
    // Asked once the form is showing, since openNotation has by then set the load error. On "no"
    // the number is cleared before the form closes: with notationEditNew false and the number 0,
    // the accepted handler returns at its first test, so the damaged content is not written back.
    if (!editor->loadError().isEmpty()
        && !askYesNo(tr("An error occurred while loading the file. Do you still want to edit the file?")
                     + QStringLiteral("\n\n") + editor->loadError())) {
        notationEditFileNum = 0;
        notationEditor->close();
    }
}

// Stores the editor's content when the form is accepted. The checks are made again here because
// time has passed since the editor was opened, and rights, locks or the item itself may have
// changed.
void TAdminContentFilePage::notationEditor_accepted()
{
    qCDebug(lcAdminContentFilePage) << "notationEditor_accepted: notationEditNew" << notationEditNew
                                    << "notationEditFileNum" << notationEditFileNum << "notationEditDoNotSave"
                                    << notationEditDoNotSave;
    TAppSession *appSession = session();
    TNotationEditorUser *editor = editorOf(notationEditor);
    // An edit needs a positive file number, while a new notation passes with 0. For example, new =
    // false with number 0 stops here, and so does any item opened with the do-not-save flag.
    if (!appSession || !editor || notationEditDoNotSave || (!notationEditNew && notationEditFileNum <= 0))
        return;
    // The rule of the page holds for what the editor stores too.
    if (!hasAccess(3))
        return;
    if (!editor->loadError().isEmpty()
        && !askYesNo(tr("An error occurred while loading the file. Do you still want to save the file back to the "
                        "library?")
                     + QStringLiteral("\n\n") + editor->loadError()))
        return;
    const QByteArray bytes = editor->notationBytes();
    TTaskResult result;
    QSharedPointer<TContentFile> file;
    if (notationEditNew) {
        file = TContentFile::createNew(result, appSession->database());
        if (!file || !result.isOk()) {
            errorResult(tr("Unable to allocate file numbers to save notation to."), result);
            return;
        }
    } else {
        // Looked up again by number, so an item that has left the list while the editor was open
        // is reported and not written to.
        file = TContentFileData::instance()->findFile(notationEditFileNum);
        if (!file) {
            error(tr("Unable to find content file to save notation to."));
            return;
        }
        // The item may have been locked while the editor was open.
        if (isLocked(*file)) {
            error(tr("Unable to save notation."));
            return;
        }
    }
    const bool isNew = notationEditNew;
    // Cleared before the save, so once an existing item has been handled, another accept stores
    // nothing until an edit action sets a number again.
    notationEditFileNum = 0;
    if (!saveNotationItem(result, appSession, this, bytes, file, false)) {
        errorResult(tr("Unable to save notation."), result);
        return;
    }
    // Keeps the item visible during a search: refreshFileTree lets files in this set through even
    // when the search text does not match them.
    searchAddedFiles.insert(file->fileNum);
    // A new item joins the list after its save has succeeded, so a failed save does not leave an
    // entry without content. An existing item is in the list already.
    if (isNew)
        TContentFileData::instance()->addFile(file);
    reloadFileList(TTypeValue{FileItem, file->fileNum});
}

void TAdminContentFilePage::on_btnCopy_clicked()
{
    qCDebug(lcAdminContentFilePage).noquote() << "on_btnCopy_clicked: shown" << keyText(shown);
    TAudioSystem::instance()->stopAll();
    TAppSession *appSession = session();
    // Needs exactly one selected row with a positive value. The row for text based questions
    // carries 0 and is refused here, and group rows, which carry a file number, are refused by the
    // type tests below.
    if (!appSession || !hasAccess(3) || selected.size() != 1 || selected.constFirst().value <= 0)
        return;
    const TTypeValue row = selected.constFirst();
    if (row.type == ExtractItem) {
        on_actionNewExtract_triggered();
        return;
    }
    if (row.type != FileItem)
        return;
    TContentFileData *data = TContentFileData::instance().get();
    const QSharedPointer<TContentFile> file = data->findFile(row.value);
    if (!file)
        return;
    TTaskResult result;
    const QByteArray bytes = fetchMedia(this, *file, result);
    QSharedPointer<TContentFile> copy;
    // The steps share one result: a failed fetch skips the copy, a missing copy skips the save,
    // and each of these failures ends in the single message at the bottom.
    if (result.isOk())
        copy = data->copyFile(file, result, appSession->database());
    if (copy && result.isOk() && saveNotationItem(result, appSession, this, bytes, copy, true)) {
        searchAddedFiles.insert(copy->fileNum);
        data->addFile(copy);
        reloadFileList(TTypeValue{FileItem, copy->fileNum});
        return;
    }
    errorResult(tr("Unable to save copy of notation."), result);
}
