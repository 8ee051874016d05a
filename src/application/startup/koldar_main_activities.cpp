// The main window's activities: starting and finishing the runners, and the task mode of a
// learning-platform launch.

#include "application/startup/koldar_main.h"

#include "application/course_runner/course_runner.h"
#include "application/program_identity.h"
#include "application/runners/lesson_runner.h"
#include "application/runners/practise_runner.h"
#include "application/runners/single_drill_params.h"
#include "application/runners/single_drill_runner.h"
#include "application/course_runner/test_runner.h"
#include "application/settings/program_settings.h"
#include "application/startup/koldar_main_log_p.h"
#include "content/lti/lti_task_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/admin/pages/admin_grading_editor.h"
#include "forms/main/main_pages.h"
#include "sound/audio/audio_system.h"
#include "widget/message/message_routines.h"
#include "widget/progress/long_running_task.h"

#include <QtWidgets/QStackedWidget>

namespace {

// Modes of the grading editor a launch opens.
constexpr int gradingModeGrade = 0;
constexpr int gradingModeViewGrades = 2;
constexpr int gradingModeViewTask = 3;

} // namespace

// The page stack while activities run: the window's central widget. A window without it
// (before its first paint) runs activities all the same.

TMainPages *TKoldarMain::mainPages() const
{
    // Null until initialiseMain sets the central widget, because qobject_cast returns null for a
    // null pointer or another class; the helpers below test for that before they touch the pages.
    return qobject_cast<TMainPages *>(centralWidget());
}

QWidget *TKoldarMain::formArea() const
{
    const TMainPages *pages = mainPages();
    return pages ? pages->pageStack() : nullptr;
}

QWidget *TKoldarMain::activityPageWidget() const
{
    TMainPages *pages = mainPages();
    return pages ? pages->pageStack() : nullptr;
}

TActivityToolBar *TKoldarMain::activityToolBar() const
{
    TMainPages *pages = mainPages();
    return pages ? pages->activityToolBar() : nullptr;
}

bool TKoldarMain::canLeaveCurrentPage() const
{
    TMainPages *pages = mainPages();
    return !pages || pages->canLeavePage();
}

// The body stands in this source file, so the calls that instantiate it for a runner class belong
// here too.
template <typename Runner>
void TKoldarMain::connectActivityToolBar(Runner *runner)
{
    if (TMainPages *pages = mainPages())
        connect(runner, &Runner::showActivityToolBar, pages, &TMainPages::showActivityToolBar);
}

// Starting blocks the main pages and disables the normal tool bar; ending only gives the pages
// back and does not touch that tool bar.
void TKoldarMain::setActivityRunning(bool running)
{
    TMainPages *pages = mainPages();
    if (!pages)
        return;
    pages->setMainInteractive(!running);
    if (running)
        pages->showNormalToolBarEnable(false);
}

void TKoldarMain::showNormalToolBarOnly()
{
    if (TMainPages *pages = mainPages())
        pages->showNormalToolBar();
}

void TKoldarMain::courseStart(int courseNum, bool resumeLatest, bool previewMode)
{
    // A course of the same kind still running ends without closing for its task.
    const TLtiTaskPtr task = mCurrentTask;
    // Works because closeAfterTask returns at once when mCurrentTask is null. With the task left
    // in place, replacing a task's course would show the closing message and close the window.
    mCurrentTask.reset();
    courseFinished();
    mCurrentTask = task;

    // Outside a launch session the limits apply without the launch being asked; inside one the
    // launch decides. With mLtiSession true and attemptLimits() false the result is false.
    const bool attemptLimits = !TProgramSettings::instance()->mLtiSession || mSession.ltiLaunch().attemptLimits();
    mCourseRunner = new TCourseRunner(&mSession, this, activityPageWidget(), activityToolBar(), mCurrentTask,
                                      attemptLimits);
    connectActivityToolBar(mCourseRunner);
    connect(mCourseRunner, &TCourseRunner::taskFinished, this, &TKoldarMain::courseFinished);
    setActivityRunning(true);
    TAudioSystem::instance()->waitForSoundFont(this);

    // Should taskFinished arrive during startCourse, courseFinished clears mCourseRunner. The kept
    // pointer lets the check below tell whether this runner is still the current one before its
    // result is read.
    TCourseRunner *runner = mCourseRunner;
    {
        // The inner block destroys the progress task before an error box can open.
        TLongRunningTask progress(mSession.isHttpDatabase(), this, tr("Loading course"), true, 500);
        runner->startCourse(courseNum, resumeLatest, previewMode);
    }
    if (mCourseRunner == runner && !runner->taskResult.isOk()) {
        if (runner->taskResult.errorType() != TErrorTypeNS::etUserCancelled)
            IMessageRoutines::showErrorBox(this, tr("Start course"), tr("A problem occurred while starting a course."),
                                           runner->taskResult, false);
        courseFinished();
    }
}

// Reached from taskFinished, a failed start, a new start and the window's destructor. The pages
// are released even when there is no runner; a repeated call then finds null and returns.
void TKoldarMain::courseFinished()
{
    setActivityRunning(false);
    if (!mCourseRunner)
        return;
    // What is needed later is read now, because the member is cleared before the signal, the
    // message box and close(). Code entered from those finds no course runner, and confirmClose
    // does not ask a finished one whether it may close.
    const bool hadTask = !mCourseRunner->ltiTask.isNull();
    const int attemptNum = mCourseRunner->attemptNum;
    const bool closedApp = mCourseRunner->closedApp();
    // A finish the runner still has on its way must not end the course started after it.
    disconnect(mCourseRunner, nullptr, this, nullptr);
    // Deletion waits for the event loop, as this slot may be running inside a signal of the runner
    // itself. The disconnect above covers the window only; the tool bar connection to the pages
    // lasts until the runner is deleted.
    mCourseRunner->deleteLater();
    mCourseRunner = nullptr;
    if (attemptNum > 0)
        Q_EMIT mSession.activityEnded(TUserActivityType::Course, attemptNum);
    if (hadTask)
        closeAfterTask();
    if (closedApp)
        close();
}

// Follows the path of courseStart with the test's own runner: it ends a running test, not a
// running course, and again hides the task from closeAfterTask while doing so.
void TKoldarMain::testStart(int courseNum, bool resumeLatest, bool previewMode)
{
    const TLtiTaskPtr task = mCurrentTask;
    mCurrentTask.reset();
    testFinished();
    mCurrentTask = task;

    const bool attemptLimits = !TProgramSettings::instance()->mLtiSession || mSession.ltiLaunch().attemptLimits();
    mTestRunner = new TTestRunner(&mSession, this, activityPageWidget(), activityToolBar(), mCurrentTask,
                                  attemptLimits);
    connectActivityToolBar(mTestRunner);
    connect(mTestRunner, &TTestRunner::taskFinished, this, &TKoldarMain::testFinished);
    setActivityRunning(true);
    TAudioSystem::instance()->waitForSoundFont(this);

    TTestRunner *runner = mTestRunner;
    {
        TLongRunningTask progress(mSession.isHttpDatabase(), this, tr("Loading test"), true, 500);
        runner->startTest(courseNum, resumeLatest, previewMode);
    }
    if (mTestRunner == runner && !runner->taskResult.isOk()) {
        if (runner->taskResult.errorType() != TErrorTypeNS::etUserCancelled)
            IMessageRoutines::showErrorBox(this, tr("Start test"), tr("A problem occurred while starting a test."),
                                           runner->taskResult, false);
        testFinished();
    }
}

void TKoldarMain::testFinished()
{
    setActivityRunning(false);
    if (!mTestRunner)
        return;
    const bool hadTask = !mTestRunner->ltiTask.isNull();
    const int attemptNum = mTestRunner->attemptNum;
    const bool closedApp = mTestRunner->lastDrillAction() == TCourseEnumsNS::cdaUserClosedApp;
    mTestRunner->deleteLater();
    mTestRunner = nullptr;
    if (attemptNum > 0)
        Q_EMIT mSession.activityEnded(TUserActivityType::Test, attemptNum);
    if (hadTask)
        closeAfterTask();
    if (closedApp)
        close();
}

void TKoldarMain::practiseStart(int topicNum, int syllabusNum, int levelDefNum, bool previewMode, bool showTranspose)
{
    // A level number overrides the topic given by the caller. With topicNum 0 and a level whose
    // topicNum is 7, the practice goes on with 7; an unknown syllabus or level ends the request
    // here with nothing changed.
    if (levelDefNum > 0) {
        const QSharedPointer<TSyllabusList> syllabi = mSession.syllabi();
        const TSyllabusPtr syllabus = syllabi ? syllabi->findSyllabus(syllabusNum) : TSyllabusPtr();
        const TLevelPtr level = syllabus ? syllabus->findLevel(levelDefNum) : TLevelPtr();
        if (!level) {
            qCDebug(lcKoldarMain) << "practiseStart: no level" << levelDefNum << "in syllabus" << syllabusNum;
            return;
        }
        topicNum = level->topicNum;
    }
    // The page is asked last, only for usable numbers, and before practiseFinished, so a refused
    // request leaves a running practice alone.
    if (topicNum <= 0 || syllabusNum <= 0 || !canLeaveCurrentPage())
        return;
    practiseFinished();

    // Made first because the practice runner takes it in its constructor. Its finish only brings
    // back the normal tool bar; the practice goes on until its own taskFinished ends both.
    mLessonRunner = new TLessonRunner(&mSession, activityToolBar(), this);
    connectActivityToolBar(mLessonRunner);
    connect(mLessonRunner, &TLessonRunner::taskFinished, this, &TKoldarMain::showNormalToolBarOnly);
    mPractiseRunner = new TPractiseRunner(&mSession, this, activityPageWidget(), mLessonRunner, activityToolBar(),
                                          previewMode, showTranspose);
    connectActivityToolBar(mPractiseRunner);
    connect(mPractiseRunner, &TPractiseRunner::taskFinished, this, &TKoldarMain::practiseFinished);
    setActivityRunning(true);
    if (!mPractiseRunner->startPractice(syllabusNum, topicNum, levelDefNum))
        practiseFinished();
}

void TKoldarMain::practiseFinished()
{
    setActivityRunning(false);
    if (mPractiseRunner) {
        const int statsTopicNum = mPractiseRunner->statsTopicNum();
        mPractiseRunner->deleteLater();
        mPractiseRunner = nullptr;
        if (statsTopicNum > 0)
            Q_EMIT mSession.activityEnded(TUserActivityType::Practise, statsTopicNum);
    }
    if (mLessonRunner) {
        mLessonRunner->deleteLater();
        mLessonRunner = nullptr;
    }
}

void TKoldarMain::singleDrillStart(TSingleDrillParams *params)
{
    // A runner still there is used again, and its signals are connected only on creation;
    // connecting on each preview would run singleDrillFinished several times for one finish.
    if (!mSingleDrillRunner) {
        mSingleDrillRunner = new TSingleDrillRunner(&mSession, this, activityPageWidget(), activityToolBar());
        connectActivityToolBar(mSingleDrillRunner);
        connect(mSingleDrillRunner, &TSingleDrillRunner::taskFinished, this, &TKoldarMain::singleDrillFinished);
    }
    setActivityRunning(true);
    TAudioSystem::instance()->waitForSoundFont(this);
    if (mSingleDrillRunner->startPreview(params) && !mFormStack.isEmpty())
        mFormStack.constLast()->hide();
}

void TKoldarMain::singleDrillFinished()
{
    // With a form on the stack the pages behind it stay blocked and the form hidden by
    // singleDrillStart returns to the front; the pages are released only when the stack is empty.
    if (!mFormStack.isEmpty()) {
        TAdminForm *top = mFormStack.constLast();
        top->show();
        top->raise();
        top->activateWindow();
        showNormalToolBarOnly();
    } else {
        setActivityRunning(false);
    }
    if (mSingleDrillRunner) {
        mSingleDrillRunner->deleteLater();
        mSingleDrillRunner = nullptr;
    }
}

void TKoldarMain::startTask()
{
    // A task left from before must not remain when the lookup below is skipped or finds nothing; a
    // null task leads to the message and close().
    mCurrentTask.reset();
    TLtiLaunch &launch = mSession.ltiLaunch();
    if (launch.isValid() && launch.resourceTask() && !launch.resourceLinkId().isEmpty())
        mCurrentTask = TLtiTaskList::instance()->findByResourceLinkId(launch.resourceLinkId());
    const QString appName = TProgramSettings::instance()->appName();
    if (!mCurrentTask) {
        IMessageRoutines::informationBox(this, appName,
                                         tr("Your task %1 has not been set by your teacher yet.  %2 will now close.")
                                             .arg(launch.resourceLinkTitle(), appName));
        close();
        return;
    }
    const int type = mCurrentTask->taskType();
    if (type == TLtiTask::ttCourse) {
        // Resumes the latest attempt and is no preview. mCurrentTask must be set by now, since
        // courseStart hands it to the runner, whose ltiTask courseFinished looks at to decide on
        // closing.
        courseStart(mCurrentTask->courseNum, true, false);
    } else if (type == TLtiTask::ttTest) {
        testStart(mCurrentTask->testNum, true, false);
    } else if (type <= TLtiTask::ttLesson) {
        IMessageRoutines::informationBox(
            this, appName,
            tr("Your task %1 has been set by your teacher, but the type is not recognised.  %2 will now close.")
                .arg(launch.resourceLinkTitle(), appName));
        mCurrentTask.reset();
        close();
    }
}

void TKoldarMain::closeAfterTask()
{
    // Null while courseStart or testStart replaces a runner, and after the first closing message.
    if (!mCurrentTask)
        return;
    const QString appName = TProgramSettings::instance()->appName();
    IMessageRoutines::informationBox(this, appName, tr("%1 will now close.").arg(appName));
    // Cleared before close(), so a further call on the way out shows no second box.
    mCurrentTask.reset();
    close();
}

// Tries a student's task first, then grading, then viewing, and returns after the first match. A
// user who is not a student skips the task branch even on a task launch; a launch that matches
// nothing leaves the user on the normal pages.
void TKoldarMain::startLtiLaunch()
{
    TLtiLaunch &launch = mSession.ltiLaunch();
    const QSharedPointer<TUser> user = mSession.currentUser();
    const QString appName = TProgramSettings::instance()->appName();
    if (launch.resourceTask() && user && user->access == TUserAccessLevel::Student) {
        startTask();
        return;
    }
    if (launch.resourceGrading() && !launch.gradeExams().isEmpty()) {
        if (mSession.userHasAccess(TUserAccessLevel::Grader)) {
            TTaskResult result;
            const int mode = launch.gradingViewOnly() ? gradingModeViewGrades : gradingModeGrade;
            if (TAdminGradingEditor::execEditorForAttempts(result, &mSession, this, launch.gradeExams(), mode))
                IMessageRoutines::informationBox(this, appName, tr("%1 will now close.").arg(appName));
            else
                IMessageRoutines::showErrorBox(this, appName, tr("The tasks to grade could not be loaded."), result,
                                               true);
        } else {
            IMessageRoutines::errorBox(this, appName, tr("You do not have access to grade tasks."), true);
        }
        close();
        return;
    }
    if (launch.resourceTaskView()) {
        // Unlike a grading launch, which is passed over when it names no attempts, a view launch
        // reports the empty list and closes.
        if (launch.gradeExams().isEmpty()) {
            IMessageRoutines::errorBox(this, appName, tr("No tasks were specified to view."), true);
        } else {
            TTaskResult result;
            if (TAdminGradingEditor::execEditorForAttempts(result, &mSession, this, launch.gradeExams(),
                                                           gradingModeViewTask))
                IMessageRoutines::informationBox(this, appName, tr("%1 will now close.").arg(appName));
            else
                IMessageRoutines::showErrorBox(this, appName, tr("The task to view could not be loaded."), result,
                                               true);
        }
        close();
    }
}
