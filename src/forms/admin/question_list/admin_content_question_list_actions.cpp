// The actions on the listed questions: new, copy, edit, preview, delete, favourite, export
// and import. Every action that writes asks for the user's access level again.

#include "forms/admin/question_list/admin_content_question_list_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/library/content_question_user_favourite.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/pages/content_library_loader.h"
#include "sound/audio/audio_system.h"
#include "widget/admin/admin_ids.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"

#include "ui_admin_content_question_list_page.h"

namespace {

// Export and import kind of a library question.
constexpr int QuestionArchiveKind = 2;
// The application number that stands for every application; its questions are stored as 0.
constexpr int AllApplications = 3;

} // namespace

void TAdminContentQuestionListPage::on_actionNewQuestion_triggered()
{
    qCDebug(lcAdminContentQuestionListPage) << "on_actionNewQuestion_triggered";
    TAudioSystem::instance()->stopAll();
    TAppSession *appSession = session();
    if (!appSession || !hasAccess(TUserAccessLevel::Teacher) || !scrapePage())
        return;
    const bool cloud = TProgramSettings::instance()->isCloud();
    TLongRunningTask progress(this, tr("Creating new question"), true, cloud ? 0 : -1);
    TTaskResult result;
    const int questionNum = TContentQuestion::getNewKey(result, appSession->database());
    if (questionNum < 1) {
        if (TProgressForm *form = TLongRunningTask::sharedForm())
            form->hideForMessage();
        errorResult(tr("Unable to get new question number."), result);
        return;
    }
    auto question = TContentQuestionPtr::create();
    question->setInserted();
    question->questionNum = questionNum;
    question->name.setSource(QString(), false);
    const int appNum = TProgramSettings::instance()->appNum();
    question->appNum = appNum == AllApplications ? 0 : appNum;
    auto userOverride = TContentQuestionUserOverridePtr::create();
    userOverride->questionNum = questionNum;
    userOverride->setInserted();
    TContentQuestionData::instance()->addQuestion(question, userOverride);
    // Stored by the editor's save, a favourite then when the page lists favourites only:
    // an editor left without saving leaves nothing behind.
    TContentQuestionData::instance()->holdBack(questionNum, listsFavouritesOnly());
    // Made from the item the page shows: its media choosers start on that item.
    if (mFileNum > 0) {
        const TContentFilePtr file = TContentFileData::instance()->findFile(mFileNum);
        const TContentExtractPtr extract = file ? file->defaultExtract() : nullptr;
        const int extractNum = mExtractNum > 0 ? mExtractNum : (extract ? extract->extractNum : 0);
        TContentQuestionData::instance()->setMadeFrom(questionNum, extractNum);
    }
    if (!saveQuestions(false))
        return;
    if (reloadList(questionNum, false))
        Q_EMIT showAdmin(ADMIN_CONTENT_QUESTION, 1, questionNum);
}

void TAdminContentQuestionListPage::on_btnCopy_clicked()
{
    qCDebug(lcAdminContentQuestionListPage) << "btnCopy_clicked";
    TAudioSystem::instance()->stopAll();
    TAppSession *appSession = session();
    if (!appSession || mShownNum <= 0 || !hasAccess(TUserAccessLevel::Teacher) || !scrapePage())
        return;
    if (!TContentQuestionData::instance()->findQuestion(mShownNum))
        return;
    TLongRunningTask progress(this, tr("Copying question"), true, 0);
    TTaskResult result;
    const int copyNum = TContentQuestion::copyQuestion(mShownNum, result, appSession->database());
    if (copyNum < 1) {
        errorResult(tr("Unable to copy question."), result);
        return;
    }
    if (listsFavouritesOnly() && saveFavourite(copyNum, true))
        appSession->reloadFavouriteQuestions();
    reloadList(copyNum, true);
    Q_EMIT appSession->questionsChanged(0, 0, 0);
}

void TAdminContentQuestionListPage::on_btnEdit_clicked()
{
    qCDebug(lcAdminContentQuestionListPage) << "btnEdit_clicked" << mShownNum;
    TAudioSystem::instance()->stopAll();
    if (hasAccess(TUserAccessLevel::Teacher) && mShownNum > 0 && scrapePage())
        Q_EMIT showAdmin(ADMIN_CONTENT_QUESTION, 0, mShownNum);
}

void TAdminContentQuestionListPage::on_btnRunDrill_clicked()
{
    if (mShownNum > 0 && scrapePage())
        Q_EMIT showAdmin(cmdSingleDrill, 0, mShownNum);
}

void TAdminContentQuestionListPage::on_btnDelete_clicked()
{
    qCDebug(lcAdminContentQuestionListPage) << "on_btnDelete_clicked: shownNum" << mShownNum;
    TAudioSystem::instance()->stopAll();
    TAppSession *appSession = session();
    if (!appSession || mSelected.isEmpty() || !hasAccess(TUserAccessLevel::Admin))
        return;
    const QList<int> selected = mSelected;
    const int keepNum = ui->questions->valueAfterRemoval();
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    QList<TContentQuestionPtr> questions;
    for (int questionNum : selected) {
        if (const TContentQuestionPtr question = library->findQuestion(questionNum))
            questions.append(question);
    }
    if (questions.isEmpty())
        return;
    if (selected.size() == 1) {
        const TContentQuestionPtr &question = questions.constFirst();
        if (!question->isDeletable()) {
            warning(tr("You may not delete the question '%1' as it is not editable, or is used in a course or test.")
                        .arg(question->name.text()));
            return;
        }
        if (!askYesNo(tr("Are you sure you wish to delete the '%1' question?").arg(question->name.text())))
            return;
    } else {
        const QString title = tr("Delete multiple questions");
        for (const TContentQuestionPtr &question : std::as_const(questions)) {
            if (question->isDeletable())
                continue;
            warningTitled(title, tr("You have selected multiple questions to delete, but you may not delete question "
                                    "'%1' as it is not editable, or is used in a course or test.")
                                         .arg(question->name.text())
                                     + QLatin1Char('\n') + tr("You can deselect that question, and try again."));
            return;
        }
        if (!askYesNoTitled(title, tr("Are you sure you wish to delete %1 questions?").arg(selected.size())
                                       + QLatin1Char('\n') + tr("All results for the questions will be lost!")))
            return;
    }
    for (const TContentQuestionPtr &question : std::as_const(questions)) {
        question->setDeleted();
        if (const TContentQuestionUserOverridePtr userOverride = library->userOverride(question->questionNum))
            userOverride->setDeleted();
    }
    TLongRunningTask progress(this, tr("Deleting questions"), true, 0);
    reloadList(keepNum, false);
    Q_EMIT appSession->questionsChanged(0, 0, 0);
}

void TAdminContentQuestionListPage::on_btnFavourite_clicked()
{
    qCDebug(lcAdminContentQuestionListPage) << "btnFavourite_clicked" << mShownNum;
    TAudioSystem::instance()->stopAll();
    TAppSession *appSession = session();
    if (!appSession || !hasAccess(TUserAccessLevel::Teacher) || mShownNum <= 0 || !scrapePage()
        || !TContentQuestionData::instance()->findQuestion(mShownNum) || currentUserNum() <= 0) {
        show();
        return;
    }
    const bool checked = ui->btnFavourite->isChecked();
    if (checked != appSession->favouriteQuestionNums().contains(mShownNum)) {
        saveFavourite(mShownNum, checked);
        appSession->reloadFavouriteQuestions();
        Q_EMIT appSession->questionsChanged(0, 0, 0);
    }
}

bool TAdminContentQuestionListPage::saveFavourite(int questionNum, bool favourite)
{
    const int userNum = currentUserNum();
    TAppSession *appSession = session();
    if (userNum <= 0 || !appSession)
        return true;
    TContentQuestionUserFavourite record(userNum, questionNum);
    if (favourite)
        record.setInserted();
    else
        record.setDeleted();
    TTaskResult result;
    TSqlTransaction transaction(appSession->database());
    TSqlQuery query(appSession->database());
    if (!record.writeDB(result, query)) {
        errorResult(tr("We couldn't save question favorite."), result);
        return false;
    }
    if (!transaction.commit(result)) {
        errorResult(tr("We couldn't commit question favorite."), result);
        return false;
    }
    return true;
}

void TAdminContentQuestionListPage::on_actionExportQuestion_triggered()
{
    qCDebug(lcAdminContentQuestionListPage) << "actionExportQuestion_triggered";
    TAudioSystem::instance()->stopAll();
    TAppSession *appSession = session();
    if (!appSession || !hasAccess(TUserAccessLevel::Teacher) || mShownNum <= 0 || !scrapePage())
        return;
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(mShownNum);
    if (question)
        appSession->exportXml(this, this, QuestionArchiveKind, mShownNum, question->name.text());
}

void TAdminContentQuestionListPage::on_actionImportQuestion_triggered()
{
    qCDebug(lcAdminContentQuestionListPage) << "actionImportQuestion_triggered";
    TAppSession *appSession = session();
    if (!appSession || !hasAccess(TUserAccessLevel::Teacher) || !scrapePage())
        return;
    const int importedNum = appSession->importXml(this, QuestionArchiveKind);
    if (importedNum <= 0)
        return;
    // The next load reads every question again.
    TContentQuestionData::instance()->clear();
    TTaskResult result;
    if (!loadContentLibrary(result, appSession->database(), appSession->dbVersion(), this)) {
        errorResult(tr("Unable to reread library content"), result);
        return;
    }
    Q_EMIT appSession->questionsChanged(importedNum, 0, 0);
}
