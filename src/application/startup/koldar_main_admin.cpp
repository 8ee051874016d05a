// The main window's administration forms: the stack of forms over the pages, the commands
// that come in by form id, and what is read again after a form closes.

#include "application/startup/koldar_main.h"

#include "application/runners/single_drill_params.h"
#include "application/settings/program_settings.h"
#include "application/startup/koldar_main_log_p.h"
#include "content/files/content_file_data.h"
#include "content/library/content_question_data.h"
#include "core/task_result.h"
#include "forms/admin/pages/class_metro_page.h"
#include "forms/admin/pages/class_professor_page.h"
#include "forms/admin/pages/class_topics_page.h"
#include "forms/admin/pages/content_library_loader.h"
#include "forms/admin/pages/course_entries_page.h"
#include "forms/admin/pages/scoring_system_settings.h"
#include "forms/admin/pages/user_system_settings.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_form.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_manager.h"
#include "widget/message/message_routines.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStatusBar>

#include <optional>

namespace {

// The kind of content reload after which the courses are not read again.
constexpr int reloadKindWithoutCourses = 15;

} // namespace

// The page stack under the forms; a window without it shows its forms all the same.

QString TKoldarMain::currentPageCopyright() const
{
    TMainPages *pages = mainPages();
    return pages ? pages->currentCopyright() : QString();
}

// reloadInfo calls this only after the user was read without an error, so a failed read leaves the
// status line and the pages' syllabi as they were.
void TKoldarMain::refreshAfterReload()
{
    refreshStatusLine();
    if (TMainPages *pages = mainPages())
        pages->refreshSyllabi();
}

// pushAdminForm passes false while a form lies over the pages, and adminFormFinished passes true
// once the stack is empty. Another way of emptying the stack would have to pass true as well, or
// the pages would stay blocked.
void TKoldarMain::setPagesInteractive(bool interactive)
{
    if (TMainPages *pages = mainPages())
        pages->setMainInteractive(interactive);
}

// The ids in the switch are commands that return at once; the other ids name forms, which are
// built below and pushed on the stack. What showPage and currentNum mean depends on the id:
// cmdStartCourse with showPage 1 and currentNum 7 calls courseStart(7, true, false), while
// cmdStartPractice hands showPage on as a number.
void TKoldarMain::adminFormShow(int formId, qulonglong showPage, int currentNum)
{
    qCDebug(lcKoldarMain) << "adminShow: formID" << formId << "showPage" << showPage << "currentNum" << currentNum
                          << "starting -----------------------------------";
    switch (formId) {
    case cmdSingleDrill:
        singleDrillStart(new TSingleDrillParams(currentNum, nullptr, &mSession));
        return;
    case cmdChangeDetails:
        on_actionChangeUserDetails_triggered();
        return;
    case cmdNothing:
        return;
    case cmdLogout:
        on_actionLogout_triggered();
        return;
    case cmdStartCourse:
        // A course number of zero is dropped without a message; cmdStartTest, cmdPreviewCourse and
        // cmdPreviewTest treat a zero in the same way.
        if (currentNum != 0)
            courseStart(currentNum, showPage != 0, false);
        return;
    case cmdStartTest:
        if (currentNum != 0)
            testStart(currentNum, showPage != 0, false);
        return;
    case cmdMicSetup:
        micSetup();
        return;
    case cmdStartPractice:
        practiseStart(currentNum, int(showPage), -1, false, false);
        return;
    case cmdUpdateContent:
        updateContent();
        return;
    case cmdPreviewCourse:
        if (currentNum != 0)
            courseStart(currentNum, false, true);
        return;
    case cmdPreviewTest:
        if (currentNum != 0)
            testStart(currentNum, false, true);
        return;
    case cmdPreviewLevel:
        // A preview passes its number as the third argument and 0 as the first; ordinary practice
        // passes currentNum first and -1 third.
        practiseStart(0, int(showPage), currentNum, true, false);
        return;
    case cmdReloadContent:
        reloadContent(int(showPage));
        return;
    case cmdPreviewLevelTranspose:
        practiseStart(0, int(showPage), currentNum, true, true);
        return;
    default:
        break;
    }

    // An optional lets the progress end by hand as soon as the form is built, before the form or
    // an error box comes up.
    std::optional<TLongRunningTask> progress;
    progress.emplace(mSession.isHttpDatabase(), this, tr("Loading information"), true, 500);
    TAdminForm *form = nullptr;
    // The entries page shows its own error box for a course it cannot find.
    bool failureShown = false;
    if (showPage == 1 && formId == 10)
        form = TUserSystemSettings::createForm(formId, &mSession, this);
    else if (formId == 13 && showPage == 0)
        form = TClassMetroPage::createForm(formId, &mSession, this, currentNum);
    else if (formId == 13 && showPage == 1)
        form = TClassTopicsPage::createForm(formId, &mSession, this, currentNum);
    else if (formId == 13 && showPage == 2)
        form = TClassProfessorPage::createForm(formId, &mSession, this, currentNum);
    else if (formId == 14 && showPage == 1)
        form = TScoringSystemSettings::createForm(formId, &mSession, this);
    else if (formId >= 22 && formId <= 24 && showPage == 1) {
        // Ids 22 to 24 come here only with showPage 1. With another showPage they fall through to
        // TAdminManager, and a null result from there is reported below.
        form = TCourseEntriesPage::createForm(formId, &mSession, this, currentNum);
        failureShown = true;
    } else
        form = TAdminManager::instance()->createAdmin(formId, showPage, currentNum, &mSession, this);
    progress.reset();
    if (form)
        pushAdminForm(form, true, true);
    else if (!failureShown)
        IMessageRoutines::errorBox(this, tr("Administration function"),
                                   tr("adminShow: Unexpected form number %1").arg(formId), false);
}

// Drill parameters arrive as a form but start a drill and never enter the stack. Other forms are
// pushed without deletion on finish, so their owner keeps them. needsConnect must be false for a
// form that is already connected: Qt adds a second connection for a repeated connect, and each
// signal would then run its slot twice.
void TKoldarMain::adminFormShowForm(TAdminForm *form, bool needsConnect)
{
    if (auto *params = qobject_cast<TSingleDrillParams *>(form)) {
        singleDrillStart(params);
        return;
    }
    pushAdminForm(form, false, needsConnect);
}

void TKoldarMain::pushAdminForm(TAdminForm *form, bool deleteOnFinish, bool connectSignals)
{
    form->setDeleteOnFinish(deleteOnFinish);
    if (connectSignals) {
        connect(form, &TAdminForm::finished, this, &TKoldarMain::adminFormFinished);
        connect(form, &TAdminForm::showAdmin, this, &TKoldarMain::adminFormShow);
        connect(form, &TAdminForm::showAdminForm, this, &TKoldarMain::adminFormShowForm);
        connect(form, &TAdminForm::showCopyright, this, &TKoldarMain::showCopyrightForm);
    }
    form->show();
    form->raise();
    form->activateWindow();
    setPagesInteractive(false);
    // The old top is hidden only after the new form is up, and before the append, since
    // constLast() would otherwise return the new form.
    if (!mFormStack.isEmpty())
        mFormStack.constLast()->hide();
    mFormStack.append(form);
    showCopyrightForm();
}

// Takes the top form off the stack without asking which form sent the signal, so it relies on the
// finishing form being the top one. A signal that comes with an empty stack only gives the pages
// back.
void TKoldarMain::adminFormFinished()
{
    if (mFormStack.isEmpty()) {
        setPagesInteractive(true);
        return;
    }
    TAdminForm *form = mFormStack.takeLast();
    if (mFormStack.isEmpty()) {
        setPagesInteractive(true);
    } else {
        TAdminForm *top = mFormStack.constLast();
        top->show();
        top->raise();
        top->activateWindow();
    }
    const int formId = form->formId();
    const bool relogin = form->reloginRequested();
    form->hide();
    if (form->deleteOnFinish()) {
        // deleteLater() leaves the form alive until the event loop gets to it. Without this
        // disconnect, the session signals sent by the reload below could still reach the finished
        // form.
        disconnect(&mSession, nullptr, form, nullptr);
        form->deleteLater();
    }
    // No reloadInfo is needed on this path, as a successful login has read the user through
    // doStartupPostLogin.
    if (relogin) {
        if (login(this, true))
            welcomeOnce();
        else
            close();
        return;
    }
    reloadInfo(formId, this, true, true);
}

bool TKoldarMain::reloadInfo(int formId, QWidget *parent, bool showErrors, bool emitSignals)
{
    qCDebug(lcKoldarMain) << "reloadInfo: formID" << formId;
    bool ok;
    {
        // The inner block ends the progress before an error box can open.
        TLongRunningTask progress(mSession.isHttpDatabase(), parent, tr("Loading information"), true, 50);
        ok = mSession.refreshCurrentUser(formId, emitSignals);
    }
    if (!ok) {
        IMessageRoutines::showErrorBox(parent, tr("Load information"), QString(), mSession.taskResult(), showErrors);
        return false;
    }
    refreshAfterReload();
    return true;
}

void TKoldarMain::reloadContent(int kind)
{
    QWidget *parent = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    std::optional<TLongRunningTask> progress;
    progress.emplace(true, parent, TProgramSettings::instance()->appName(), true, 500);
    const bool loadTopicManager = mStartup.loadTopicManager;
    // Forced on for this one reload. The caller's value is put back before the result is looked
    // at, so that a failed reload does not leave it changed.
    mStartup.loadTopicManager = true;
    QObject *messages = TLongRunningTask::sharedForm();
    const bool reloaded = mStartup.reloadContent(mSession, messages ? messages : this);
    mStartup.loadTopicManager = loadTopicManager;
    if (!reloaded)
        return;
    mSession.reloadPartWritingRulesets(true);
    progress.reset();

    TTaskResult result;
    const QSharedPointer<TContentQuestionData> questions = TContentQuestionData::instance();
    // A loaded library is cleared and read again now. One that holds questions without counting as
    // loaded is only emptied, together with the file data, and an empty one is left alone; in
    // these two cases result stays ok.
    if (questions->isLoaded()) {
        questions->clear();
        loadContentLibrary(result, mSession.database(), mSession.dbVersion(), this);
    } else if (!questions->questions().isEmpty()) {
        questions->clear();
        TContentFileData::instance()->clear();
    }
    // A library that failed to load stops the courses from being read again, and so does kind 15,
    // whatever the result.
    if (result.isOk() && kind != reloadKindWithoutCourses) {
        progress.emplace(true, parent, TProgramSettings::instance()->appName(), true, 500);
        mSession.reloadCourses(true);
    }
}

void TKoldarMain::showCopyright()
{
    showCopyrightText(currentPageCopyright());
}

void TKoldarMain::showCopyrightForm()
{
    // With no form open the text is empty, which clears the status line unless the sign-in's
    // notice still holds it.
    showCopyrightText(mFormStack.isEmpty() ? QString() : mFormStack.constLast()->copyright());
}

// After a password change the notice holds for 20000 ms: an empty text arriving after 5 seconds is
// ignored, and one arriving after 25 seconds clears the line. A text that is not empty replaces
// the notice at once.
void TKoldarMain::showCopyrightText(const QString &text)
{
    // A page that has no copyright text does not wipe the sign-in's notice.
    if (text.isEmpty() && !signInNoticeUntil.hasExpired())
        return;
    statusBar()->showMessage(text);
}
