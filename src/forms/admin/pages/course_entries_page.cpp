#include "forms/admin/pages/course_entries_page.h"

#include "application/runners/single_drill_params.h"
#include "application/session/app_session.h"
#include "content/content_settings.h"
#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "forms/admin/transpose_option_select.h"
#include "notation/transpose/transpose_stored_options.h"
#include "widget/message/scripted_answers.h"

#include "ui_course_entries_page.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QDialog>

namespace {

Q_LOGGING_CATEGORY(lcCourseEntriesPage, "kd.admin.course_entries_page")

using TEntryType = TCourseTypeEnumNS::TCourseEntryType;

} // namespace

TCourseEntriesPage::TCourseEntriesPage(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum)
    : TAdminForm(formId, session, mainWindow, Qt::Window)
    , ui(std::make_unique<Ui::CourseEntriesPage>())
    , mRecordNum(recordNum)
{
    ui->setupUi(this);
    readEntryList();
}

TCourseEntriesPage::~TCourseEntriesPage() = default;

TAdminForm *TCourseEntriesPage::createForm(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum)
{
    return new TCourseEntriesPage(formId, session, mainWindow, recordNum);
}

void TCourseEntriesPage::retranslateUi()
{
    ui->retranslateUi(this);
}

void TCourseEntriesPage::readEntryList()
{
    mEntries.clear();
    mEntryNum = 0;
    ui->entryTree->clear();
    auto *session = qobject_cast<TAppSession *>(appSession());
    if (session) {
        const QSharedPointer<TCourseList> courses = session->courses();
        const TCoursePtr course = courses ? courses->findCourse(mRecordNum) : TCoursePtr();
        TTaskResult result;
        TSqlQuery query(session->database());
        if (mEntries.readDB(result, query, mRecordNum, course && course->isTranslatable())) {
            const int naming = TContentSettings::instance().rhythmNaming();
            const QString levelDrillText = TCourseEntry::entryTypeText(TEntryType::cetDrillLevel);
            for (qsizetype row = 0; row < mEntries.size(); ++row) {
                const TCourseEntry &entry = *mEntries.at(row);
                QTreeWidgetItem *item = ui->entryTree->setChildItem(nullptr, int(row), QString::number(entry.ENTRY_NUM),
                                                                    entry.ENTRY_NUM);
                ui->entryTree->setItemText(item, 1, entry.displayTitle(naming, levelDrillText));
            }
        } else {
            mEntries.clear();
            errorResult(tr("We couldn't read entry details."), result);
        }
    }
    if (ui->entryTree->topLevelItemCount() > 0)
        ui->entryTree->setCurrentItem(ui->entryTree->topLevelItem(0));
    else
        showEntry();
}

TCourseEntryPtr TCourseEntriesPage::currentEntry() const
{
    const qsizetype row = mEntries.indexOfEntry(mEntryNum);
    return row < 0 ? TCourseEntryPtr() : mEntries.at(row);
}

void TCourseEntriesPage::on_entryTree_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *)
{
    mEntryNum = ui->entryTree->itemValue(current);
    showEntry();
}

void TCourseEntriesPage::showEntry()
{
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
}

void TCourseEntriesPage::on_libraryQuestions_currentItemChanged(QTreeWidgetItem *, QTreeWidgetItem *)
{
    updateControlStates();
}

void TCourseEntriesPage::updateControlStates()
{
    const TCourseEntryPtr entry = currentEntry();
    const TCourseEntryDrillPtr drill = entry ? entry->drill() : TCourseEntryDrillPtr();
    const bool library = drill && entry->ENTRY_TYPE == TEntryType::cetDrillLibrary;
    const bool hasTranspositions = drill && !drill->entryOptions.transposeList.isEmpty();
    ui->btnRunEntry->setEnabled(bool(drill));
    ui->btnRunQuestion->setEnabled(library && ui->libraryQuestions->currentValue() > 0);
    ui->btnRunSelect->setEnabled(library && hasTranspositions);
}

void TCourseEntriesPage::on_btnRunEntry_clicked()
{
    qCDebug(lcCourseEntriesPage) << "btnPreviewEntry_clicked: entryNum" << mEntryNum << "row"
                                 << mEntries.indexOfEntry(mEntryNum);
    previewEntry(0, false);
}

void TCourseEntriesPage::on_btnRunQuestion_clicked()
{
    qCDebug(lcCourseEntriesPage) << "btnPreviewQuestion_clicked: entryNum" << mEntryNum << "row"
                                 << mEntries.indexOfEntry(mEntryNum);
    const int questionNum = ui->libraryQuestions->currentValue();
    if (questionNum > 0)
        previewEntry(questionNum, true);
}

void TCourseEntriesPage::on_btnRunSelect_clicked()
{
    qCDebug(lcCourseEntriesPage) << "btnPreviewEntry_clicked: entryNum" << mEntryNum << "row"
                                 << mEntries.indexOfEntry(mEntryNum);
    const TCourseEntryPtr entry = currentEntry();
    if (entry && entry->ENTRY_TYPE == TEntryType::cetDrillLibrary)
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
