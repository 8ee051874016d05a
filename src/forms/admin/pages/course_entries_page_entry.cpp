/*
 * Decides which controls of the entries page can be used and starts previews of the current entry.
 * updateControlStates derives the states from the edit right, the entry selected in the tree and
 * its type. The run buttons first save through readBackAndSave and go on only if that succeeds,
 * then hand over to previewLesson or previewEntry. previewEntry builds the drill parameters, may
 * let the user choose a transposition, and passes the result on through showAdminForm.
 */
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

void TCourseEntriesPage::on_libraryQuestions_currentItemChanged(QTreeWidgetItem *, QTreeWidgetItem *)
{
    updateControlStates();
}

// The states are worked out afresh from the selection and the entry's data, not adjusted from
// their former values, so this can be called after any change. The entry comes from the tree's
// current item and not from mEntryNum, so the tree must be up to date first.
void TCourseEntriesPage::updateControlStates()
{
    const qsizetype row = mEntries.indexOfEntry(entryNumOfItem(ui->entryTree->currentItem()));
    const qsizetype count = mEntries.size();
    const bool canEdit = editable();
    ui->btnInsertEntry->setEnabled(canEdit);
    ui->btnDeleteEntry->setEnabled(canEdit && count > 0);
    ui->btnCopyEntry->setEnabled(canEdit && count > 0);
    // A move needs a neighbour on that side: of 3 entries, rows 0 and 1 can go down and rows 1 and
    // 2 can go up. A row below 0, with no entry selected, allows neither.
    ui->btnDownEntry->setEnabled(canEdit && count > 0 && row >= 0 && row < count - 1);
    ui->btnUpEntry->setEnabled(canEdit && count > 0 && row > 0);

    const TCourseEntryPtr entry = row < 0 ? TCourseEntryPtr() : mEntries.at(row);
    const TCourseEntryDrillPtr drill = entry ? entry->drill() : TCourseEntryDrillPtr();
    const bool library = drill && entry->ENTRY_TYPE == TEntryType::cetDrillLibrary;
    const bool hasTranspositions = drill && !drill->entryOptions.transposeList.isEmpty();
    ui->btnRunQuestion->setEnabled(library && ui->libraryQuestions->currentValue() > 0);
    ui->btnRunSelect->setEnabled(library && hasTranspositions);
    if (count == 0) {
        // Disabling the outer box also disables the widgets inside it, so the early return can
        // leave their own states untouched; they are set again once there is an entry.
        ui->entryDetailsOuterBox->setEnabled(false);
        ui->entryHasResults->hide();
        ui->btnRunEntry->setEnabled(false);
        return;
    }
    ui->entryDetailsOuterBox->setEnabled(true);
    ui->entryHasResults->setVisible(mHasResults);
    ui->btnRunEntry->setEnabled(entry && entry->ENTRY_TYPE != TEntryType::cetTest);

    const bool levelDrill = entry && entry->ENTRY_TYPE == TEntryType::cetDrillLevel;
    ui->entryTypeDrillLibrary->setEnabled(canEdit);
    // In a course with ALLOW_QUESTION_REVIEW an entry cannot be turned into a level drill, but one
    // that already is a level drill keeps its button enabled.
    ui->entryTypeDrillLevel->setEnabled(canEdit && (levelDrill || !mCourse || !mCourse->ALLOW_QUESTION_REVIEW));
    for (QWidget *widget : {static_cast<QWidget *>(ui->entryTypeTitleGroup), static_cast<QWidget *>(ui->entryParamLesson),
                            static_cast<QWidget *>(ui->entryParamTest), static_cast<QWidget *>(ui->entryParamText),
                            static_cast<QWidget *>(ui->syllabusLabel), static_cast<QWidget *>(ui->syllabusLookup),
                            static_cast<QWidget *>(ui->topicLabel), static_cast<QWidget *>(ui->topicLookup),
                            static_cast<QWidget *>(ui->levelLabel), static_cast<QWidget *>(ui->levelLookup),
                            static_cast<QWidget *>(ui->playbackEnableGroup),
                            static_cast<QWidget *>(ui->drillQuestionsGroup),
                            static_cast<QWidget *>(ui->drillTimeLimitGroup),
                            static_cast<QWidget *>(ui->useAssessmentPercentagesFalse),
                            static_cast<QWidget *>(ui->useAssessmentPercentagesTrue),
                            static_cast<QWidget *>(ui->btnSelectQuestions),
                            static_cast<QWidget *>(ui->labelRandomQuestions),
                            static_cast<QWidget *>(ui->groupLibraryEnable)})
        widget->setEnabled(canEdit);
    // The all-topics build offers every syllabus, always.
    ui->cbShowAllSyllabi->setEnabled(canEdit && !mAllTopicsBuild);
    ui->drillParamLevel->setEnabled(true);
    ui->threadingGroup->setEnabled(canEdit && library);
    ui->setEntryDrillPercentageParams->setText(canEdit ? tr("Set") : tr("View"));
    // Without the edit right the button still works for a library drill that has transpositions to
    // show.
    ui->btnTranspositions->setEnabled(library && (canEdit || hasTranspositions));
    updateFiguredChordControls(entry);
}

void TCourseEntriesPage::on_btnRunEntry_clicked()
{
    qCDebug(lcCourseEntriesPageEntry) << "btnPreviewEntry_clicked: entryNum" << mEntryNum << "row"
                                      << mEntries.indexOfEntry(mEntryNum);
    const TCourseEntryPtr entry = currentEntry();
    // Saving comes first so that the preview runs on what was entered; if it fails, no preview
    // starts.
    if (!entry || !readBackAndSave(true))
        return;
    // previewEntry returns at once for an entry without a drill, so lessons and displays take
    // their own path.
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
    // A value of 0 or less means that no question is selected, and then nothing is saved either.
    if (questionNum > 0 && readBackAndSave(true))
        previewEntry(questionNum, true);
}

void TCourseEntriesPage::on_btnRunSelect_clicked()
{
    qCDebug(lcCourseEntriesPageEntry) << "btnPreviewEntry_clicked: entryNum" << mEntryNum << "row"
                                      << mEntries.indexOfEntry(mEntryNum);
    const TCourseEntryPtr entry = currentEntry();
    // The 0 names no single question, and the true asks for a transposition, which
    // on_btnRunEntry_clicked does not do.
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
        // On cancel the unique_ptr frees the parameters, no form is shown, and mLastTransposition
        // keeps its former value.
        if (outcome != QDialog::Accepted)
            return;
        mLastTransposition = dialog.selectedTransposition();
        // A valid choice replaces the whole list with that one transposition; an invalid one
        // leaves the list as it was built.
        if (mLastTransposition.isValid())
            params->setTranspositions({mLastTransposition});
    }
    // release() gives up ownership here, so the receiver of the signal has to take the object
    // over.
    Q_EMIT showAdminForm(params.release(), false);
}
