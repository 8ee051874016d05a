#include "forms/admin/pages/course_entries_page.h"

#include "application/runners/single_drill_params.h"
#include "application/session/app_session.h"
#include "content/course/records/course.h"
#include "forms/admin/transpose_option_select.h"
#include "notation/transpose/transpose_stored_options.h"
#include "widget/message/scripted_answers.h"

#include "ui_course_entries_page.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QDialog>

namespace {

Q_LOGGING_CATEGORY(lcCourseEntriesPageEntry, "kd.admin.course_entries_page_entry")

using TEntryType = TCourseTypeEnumNS::TCourseEntryType;

} // namespace

void TCourseEntriesPage::showEntry()
{
    mEntryNum = entryNumOfItem(ui->entryTree->currentItem());
    qCDebug(lcCourseEntriesPageEntry) << "showEntry: entryNum" << mEntryNum << "row" << mEntries.indexOfEntry(mEntryNum)
                                      << "showingEntry" << mShowingEntry;
    const bool wasShowing = mShowingEntry;
    mShowingEntry = true;
    ui->libraryQuestions->clear();
    const TCourseEntryPtr entry = currentEntry();
    const TCourseEntryDrillPtr drill = entry ? entry->drill() : TCourseEntryDrillPtr();
    const bool library = drill && entry->ENTRY_TYPE == TEntryType::cetDrillLibrary;
    if (library) {
        int index = 0;
        for (const TCourseEntryDrill::ContentQuestion &question : std::as_const(drill->contentQuestions))
            ui->libraryQuestions->setChildItem(nullptr, index++, QString::number(question.questionNum),
                                               question.questionNum);
        // The teacher picks the question to preview.
        ui->libraryQuestions->setCurrentItem(nullptr);
    }
    ui->drillParamLibrary->setVisible(library);
    ui->transposeGroup->setVisible(bool(drill));
    if (drill) {
        Transpose::StoredOptions stored;
        stored.transposeOriginal = drill->entryOptions.transposeOriginal;
        stored.transposeList = drill->entryOptions.transposeList;
        ui->transpositionsCount->setText(stored.toText());
    }
    updateControlStates();
    mShowingEntry = wasShowing;
}

void TCourseEntriesPage::on_libraryQuestions_currentItemChanged(QTreeWidgetItem *, QTreeWidgetItem *)
{
    updateControlStates();
}

void TCourseEntriesPage::updateControlStates()
{
    const qsizetype row = mEntries.indexOfEntry(entryNumOfItem(ui->entryTree->currentItem()));
    const qsizetype count = mEntries.size();
    const bool canEdit = editable();
    ui->btnInsertEntry->setEnabled(canEdit);
    ui->btnDeleteEntry->setEnabled(canEdit && count > 0);
    ui->btnCopyEntry->setEnabled(canEdit && count > 0);
    ui->btnDownEntry->setEnabled(canEdit && count > 0 && row >= 0 && row < count - 1);
    ui->btnUpEntry->setEnabled(canEdit && count > 0 && row > 0);

    const TCourseEntryPtr entry = row < 0 ? TCourseEntryPtr() : mEntries.at(row);
    const TCourseEntryDrillPtr drill = entry ? entry->drill() : TCourseEntryDrillPtr();
    const bool library = drill && entry->ENTRY_TYPE == TEntryType::cetDrillLibrary;
    const bool hasTranspositions = drill && !drill->entryOptions.transposeList.isEmpty();
    ui->btnRunQuestion->setEnabled(library && ui->libraryQuestions->currentValue() > 0);
    ui->btnRunSelect->setEnabled(library && hasTranspositions);
    if (count == 0) {
        ui->entryDetailsOuterBox->setEnabled(false);
        ui->entryHasResults->hide();
        ui->btnRunEntry->setEnabled(false);
        return;
    }
    ui->entryDetailsOuterBox->setEnabled(true);
    ui->entryHasResults->setVisible(mHasResults);
    ui->btnRunEntry->setEnabled(entry && entry->ENTRY_TYPE != TEntryType::cetTest);
}

void TCourseEntriesPage::on_btnRunEntry_clicked()
{
    qCDebug(lcCourseEntriesPageEntry) << "btnPreviewEntry_clicked: entryNum" << mEntryNum << "row"
                                      << mEntries.indexOfEntry(mEntryNum);
    const TCourseEntryPtr entry = currentEntry();
    if (!entry || !readBackAndSave(true))
        return;
    if (entry->ENTRY_TYPE == TEntryType::cetLesson || entry->ENTRY_TYPE == TEntryType::cetDisplay)
        previewLesson(entry);
    else
        previewEntry(0, false);
}

void TCourseEntriesPage::on_btnRunQuestion_clicked()
{
    qCDebug(lcCourseEntriesPageEntry) << "btnPreviewQuestion_clicked: entryNum" << mEntryNum << "row"
                                      << mEntries.indexOfEntry(mEntryNum);
    const int questionNum = ui->libraryQuestions->currentValue();
    if (questionNum > 0 && readBackAndSave(true))
        previewEntry(questionNum, true);
}

void TCourseEntriesPage::on_btnRunSelect_clicked()
{
    qCDebug(lcCourseEntriesPageEntry) << "btnPreviewEntry_clicked: entryNum" << mEntryNum << "row"
                                      << mEntries.indexOfEntry(mEntryNum);
    const TCourseEntryPtr entry = currentEntry();
    if (entry && entry->ENTRY_TYPE == TEntryType::cetDrillLibrary && readBackAndSave(true))
        previewEntry(0, true);
}

void TCourseEntriesPage::previewEntry(int questionNum, bool chooseTransposition)
{
    const TCourseEntryPtr entry = currentEntry();
    if (!entry || !entry->drill())
        return;
    auto params = std::make_unique<TSingleDrillParams>(questionNum, entry, appSession());
    if (chooseTransposition && !params->transpositions().isEmpty()) {
        TransposeOptionSelect dialog(qobject_cast<TAppSession *>(appSession()), this);
        dialog.setTranspositions(params->transpositions(), mLastTransposition);
        const int outcome =
            TScriptedAnswers::runDialog({QStringLiteral("TransposeOptionSelect"), dialog.windowTitle(), QString(), QString()},
                                        [&dialog] { return dialog.exec(); });
        if (outcome != QDialog::Accepted)
            return;
        mLastTransposition = dialog.selectedTransposition();
        if (mLastTransposition.isValid())
            params->setTranspositions({mLastTransposition});
    }
    Q_EMIT showAdminForm(params.release(), false);
}
