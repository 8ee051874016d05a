/*
 * Saves the score to a file or to the content library, and replaces it through Open and New once
 * confirmDiscard agrees. writeFile and saveToLibrary wrap the write between prepareForSave, which
 * takes the editor's temporary state out of the score, and finishWrite, which brings editing back.
 * The mSaved fields carry the current row and the bar-length choice from one to the other. saveAs
 * only settles the name and kind and leaves the writing to writeFile.
 */
#include "forms/admin/notation_editor/notation_editor_user.h"

#include "application/session/app_session.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "core/task_result.h"
#include "forms/admin/pages/content_library_loader.h"
#include "forms/admin/pages/notation_item_save.h"
#include "notation/controls/notation_controller.h"
#include "notation/io/notation_file_kind.h"
#include "notation/widget/notation_widget.h"
#include "widget/message/file_chooser.h"

#include "ui_notation_editor_user.h"

#include <QtCore/QFileInfo>

namespace {


// The name with its suffix replaced when it differs, without regard to case.
QString nameWithSuffix(const QString &name, const QString &suffix)
{
    // Without this an unnamed score would get a suggested name made only of a path and a suffix.
    if (name.isEmpty())
        return name;
    const QFileInfo info(name);
    if (info.suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return name;
    // Only the last suffix is replaced: "songs/tune.v2.xml" with "kolml" becomes
    // "songs/tune.v2.kolml". A name such as "Tune.XML" already matches "xml" and is returned above
    // unchanged.
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + suffix;
}

} // namespace

// Brings the score into the form in which it is stored. The order matters: the entry is reset
// first, then the current row is noted, and only then are the values below overwritten.
void TNotationEditorUser::prepareForSave()
{
    TNotation *score = ui->Notation;
    mController->resetEditing(false);
    mSavedRowAbove = score->currentRowAbove;
    mSavedRow = score->currentRow;
    mSavedCheckState = ui->checkBarLength->isChecked();

    setEditable(false);
    // These are the score's own playback settings, which putEditorState set aside after loading.
    score->playMetronome = mSavedPlayMetronome;
    score->playMode = mSavedPlayMode;

    // Applied to the score only. The check box keeps its state, and finishWrite undoes this if the
    // box was off.
    checkBarLengthApply(true);
    score->currentRowAbove = false;
    score->currentRow = -1;

    // Empty rows go before the margins are fitted below, so that no room is kept for rows that
    // will not be stored.
    score->EmptyLabelRowsDelete();
    score->EmptyChordRowsDelete();
    score->BarChordsLock();

    score->systemMarginBottom = 10;
    score->systemMarginTop = 10;
    score->SystemMarginsFitRows();
}

void TNotationEditorUser::finishWrite(bool written, const QString &writtenName, bool renames)
{
    TNotation *score = ui->Notation;
    // Read before the steps below, which may change the flag.
    const bool modified = score->modified;
    score->playMode = EditorPlayMode;
    // An export passes false for renames, so the editor stays attached to its own file.
    if (written && renames)
        setFileName(writtenName);
    score->currentRowAbove = mSavedRowAbove;
    score->currentRow = mSavedRow;
    setEditable(true);
    // prepareForSave forced the bar-length options on; with the box checked that is already the
    // wanted state, so only an unchecked box needs work.
    if (!mSavedCheckState)
        checkBarLengthApply(false);
    // A failed write keeps the score marked as changed, so that leaving still asks.
    score->ModifiedSet(written ? false : modified);
}

void TNotationEditorUser::writeFile(TWriteKind kind, const QString &name, bool renames)
{
    TNotation *score = ui->Notation;
    // Taken before prepareForSave, because removing rows there may alter the flag.
    const bool modified = score->modified;
    prepareForSave();
    QString error;
    bool written = false;
    switch (kind) {
    case TWriteKind::Native:
        error = score->SaveFile(name);
        written = error.isEmpty();
        break;
    case TWriteKind::NativeXml:
        error = score->SaveXmlFile(name);
        written = error.isEmpty();
        break;
    // This writer reports only success or failure, so a failed export shows the general message
    // without a reason.
    case TWriteKind::MusicXml:
        written = score->MusicXmlSave(name);
        break;
    }
    // Must come before finishWrite, which reads the flag again and keeps it after a failure.
    if (!written)
        score->ModifiedSet(modified);
    finishWrite(written, name, renames);
    // The message comes after finishWrite, so the editor is back in its editing state while it is
    // shown.
    if (!written) {
        const QString text = tr("Unable to save notation.");
        warning(error.isEmpty() ? text : text + QLatin1Char('\n') + error);
    }
}

void TNotationEditorUser::saveAs(TWriteKind kind)
{
    mController->resetEditing(false);
    QString title;
    QString suffix;
    QString filter;
    switch (kind) {
    case TWriteKind::Native:
        title = tr("Save as notation file");
        suffix = QStringLiteral("kolml");
        filter = tr("Notation files (*.kolml);;All files (*.*)");
        break;
    case TWriteKind::NativeXml:
        title = tr("Save as notation xml file");
        suffix = QStringLiteral("xml");
        filter = tr("XML files (*.xml);;All files (*.*)");
        break;
    case TWriteKind::MusicXml:
        title = tr("Save as music xml file");
        suffix = QStringLiteral("xml");
        filter = tr("XML files (*.xml);;All files (*.*)");
        break;
    }
    // Suggests the current file name with the suffix of the chosen kind.
    const QString name = TFileChooser::saveFileName(this, title, nameWithSuffix(mFileName, suffix), filter);
    if (name.isEmpty())
        return;
    // Exporting MusicXML does not rename, so a later Save still goes to the notation file.
    writeFile(kind, name, kind != TWriteKind::MusicXml);
}

void TNotationEditorUser::on_actionSaveAsXML_triggered()
{
    saveAs(TWriteKind::Native);
}

void TNotationEditorUser::on_actionSaveAsXMLReadable_triggered()
{
    saveAs(TWriteKind::NativeXml);
}

void TNotationEditorUser::on_actionExportMusicXML_triggered()
{
    saveAs(TWriteKind::MusicXml);
}

void TNotationEditorUser::on_actionSaveXML_triggered()
{
    mController->resetEditing(false);
    // Only a file of the native kind is written over in place; any other asks for a name first, so
    // an imported file is not replaced by native content.
    if (notationFileKind(mFileName) == TNotationFileKind::Native)
        writeFile(TWriteKind::Native, mFileName, true);
    else
        saveAs(TWriteKind::Native);
}

void TNotationEditorUser::on_actionOpenXML_triggered()
{
    mController->resetEditing(false);
    if (!confirmDiscard())
        return;
    TAppSession *appSession = session();
    // The chooser starts in the last used directory, or at the current file when none is known.
    const QString lastDirectory = appSession ? appSession->lastFileDirectory() : QString();
    const QString name =
        TFileChooser::openFileName(this, tr("Open file"), lastDirectory.isEmpty() ? mFileName : lastDirectory,
                                   tr("Music XML (*.musicxml *.xml *.mxl *.kolml)"));
    if (name.isEmpty())
        return;
    if (appSession)
        appSession->setLastFileDirectory(QFileInfo(name).absolutePath());
    loadFile(name);
}

void TNotationEditorUser::on_actionNew_triggered()
{
    mController->resetEditing(false);
    if (!confirmDiscard())
        return;
    loadFile(QString());
    openSettings();
}

void TNotationEditorUser::on_actionSaveXMLLibrary_triggered()
{
    mController->resetEditing(false);
    saveToLibrary();
}

QByteArray TNotationEditorUser::notationBytes()
{
    prepareForSave();
    return ui->Notation->SaveData(true);
}

void TNotationEditorUser::saveToLibrary()
{
    TAppSession *appSession = session();
    if (!appSession)
        return;
    TNotation *score = ui->Notation;
    const bool modified = score->modified;
    prepareForSave();
    // The bytes are taken while the score is still in its prepared form; the steps after this work
    // on them and not on the score.
    const QByteArray bytes = score->SaveData(true);

    TTaskResult result;
    bool saved = false;
    if (!loadContentLibrary(result, appSession->database(), appSession->dbVersion(), this)) {
        // Editing is restored on this early exit too. The flag is then set from the value read
        // before the preparation, as finishWrite only sees the later one.
        finishWrite(false, mFileName, true);
        score->ModifiedSet(modified);
        errorResult(tr("We couldn't read library details."), result);
        return;
    }
    const TContentFilePtr file = TContentFile::createNew(result, appSession->database());
    // A created file alone is not enough: an error in the result also stops the save.
    if (file && result.isOk())
        saved = saveNotationItem(result, appSession, this, bytes, file, false);
    if (saved) {
        const QSharedPointer<TContentFileData> files = TContentFileData::instance();
        files->addFile(file);
        // Sorted before the signal goes out, so that listeners find the shared list in order.
        files->sortFiles();
        Q_EMIT appSession->contentFilesChanged();
    } else {
        score->ModifiedSet(modified);
    }
    // Passing the current name means that a library save leaves the editor's file name as it was.
    finishWrite(saved, mFileName, true);
    if (!saved)
        errorResult(tr("Unable to save notation to library"), result);
}
