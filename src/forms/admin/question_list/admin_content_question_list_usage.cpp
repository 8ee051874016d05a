// Where the shown question is used, in a dialog or on the clipboard.

#include "forms/admin/question_list/admin_content_question_list_page.h"

#include "application/session/app_session.h"
#include "content/library/content_question_data.h"
#include "core/task_result.h"
#include "forms/admin/question_list/admin_question_usage_form.h"
#include "forms/admin/question_list/question_usage.h"
#include "widget/progress/long_running_task.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

// Collects the usage in two steps: the database gives bare numbers and entry titles, then
// nameQuestionUsage adds the names and sorts. Only then does the result go to the clipboard or the
// dialog.
void TAdminContentQuestionListPage::showUsage(bool display)
{
    qCDebug(lcAdminContentQuestionListPage) << "showUsage" << mShownNum;
    TAppSession *appSession = session();
    // Pending library changes are written before the database is queried. A failed save has
    // already shown its own message, so the method just returns.
    if (!appSession || mShownNum <= 0 || !scrapePage())
        return;
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    TNamedQuestionUsage usage;
    usage.questionNum = mShownNum;
    if (const TContentQuestionPtr question = library->findQuestion(mShownNum))
        usage.questionName = question->name.text();
    TTaskResult result;
    bool fetched = true;
    {
        // The block limits the progress object's life: it is destroyed before an error message or
        // the modal dialog appears.
        TLongRunningTask progress(this, tr("Fetching information"), true, 0);
        const QSharedPointer<TCourseList> courses = appSession->courses();
        // nameQuestionUsage looks course names up in the session's list, so the list is loaded
        // first if it is missing or empty. If that fails, the query is skipped and the session's
        // result is reported instead.
        if (!courses || courses->isEmpty()) {
            if (!appSession->reloadCourses(false)) {
                result = appSession->taskResult();
                fetched = false;
            }
        }
        TContentQuestionData::TQuestionUsage stored;
        stored.questionNum = mShownNum;
        if (fetched)
            fetched = library->getSingleUsage(result, appSession->database(), stored);
        for (const TContentQuestionData::TLevelUsage &level : std::as_const(stored.levels)) {
            TNamedQuestionUsage::LevelUse use;
            use.levelNum = level.levelDefNum;
            usage.levels.append(use);
        }
        // Tests and courses share one record type, so one lambda copies both. Course and program
        // names are left for nameQuestionUsage to fill.
        const auto entryUses = [](const QList<TContentQuestionData::TCourseEntryUsage> &entries) {
            QList<TNamedQuestionUsage::EntryUse> uses;
            for (const TContentQuestionData::TCourseEntryUsage &entry : entries) {
                TNamedQuestionUsage::EntryUse use;
                use.courseNum = entry.courseNum;
                use.entryNum = entry.entryNum;
                use.entryTitle = entry.entryTitle;
                use.plays = entry.plays;
                uses.append(use);
            }
            return uses;
        };
        usage.tests = entryUses(stored.tests);
        usage.courses = entryUses(stored.courses);
    }
    if (!fetched) {
        errorResult(tr("Unable to fetch question usage."), result);
        return;
    }
    nameQuestionUsage(*appSession, usage);
    if (!display) {
        QGuiApplication::clipboard()->setText(questionUsageCsv(usage));
        return;
    }
    auto *form = new TAdminQuestionUsageForm(this);
    form->setUsage(usage);
    // exec blocks until the dialog closes. The form is a child of this page, so without
    // deleteLater each call would leave one more behind.
    form->exec();
    form->deleteLater();
}
