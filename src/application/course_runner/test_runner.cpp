#include "application/course_runner/test_runner.h"

#include "application/course_runner/question_runner_base.h"
#include "topics/drill/drill_form.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QWidget>

TTestRunnerBase::TTestRunnerBase(TAppSession *session, QWidget *parent, QWidget *pageWidget,
                                 TActivityToolBar *toolBar, const TLtiTaskPtr &task, bool attemptLimits)
    : TCourseRunnerBase(session, nullptr, parent, pageWidget, task, attemptLimits)
    , mPageWidget(pageWidget)
    , mToolBar(toolBar)
{
}

TTestRunnerBase::~TTestRunnerBase() = default;

bool TTestRunnerBase::startTest(int courseNum, bool resumeLatest, bool previewMode)
{
    taskResult.clear();
    if (courseNum <= 0) {
        taskResult.setError(tr("There is no test to start."), TErrorTypeNS::etClientLogic);
        return false;
    }
    course->COURSE_NUM = courseNum;
    mResumeLatest = resumeLatest;
    this->previewMode = previewMode;
    mLastDrillAction = TCourseEnumsNS::cdaContinue;
    Q_EMIT showActivityToolBar();
    QMetaObject::invokeMethod(this, &TTestRunnerBase::taskFinished, Qt::QueuedConnection);
    return true;
}

bool TTestRunnerBase::closeRequested()
{
    if (mLastDrillAction == TCourseEnumsNS::cdaContinue)
        mLastDrillAction = TCourseEnumsNS::cdaUserClosedApp;
    return true;
}

int TTestRunnerBase::currentQuestionIndex() const
{
    return questionIndex;
}

void TTestRunnerBase::activateEntryWindow()
{
    if (TDrillForm *form = questionRunner->currentForm()) {
        form->raise();
        form->activateWindow();
    }
}

TTestRunner::TTestRunner(TAppSession *session, QWidget *parent, QWidget *pageWidget, TActivityToolBar *toolBar,
                         const TLtiTaskPtr &task, bool attemptLimits)
    : TTestRunnerBase(session, parent, pageWidget, toolBar, task, attemptLimits)
{
}

TTestRunner::~TTestRunner() = default;

TCourseTestRunner::TCourseTestRunner(TAppSession *session, QWidget *parent, QWidget *pageWidget,
                                     TActivityToolBar *toolBar, const TLtiTaskPtr &task, bool attemptLimits)
    : TTestRunnerBase(session, parent, pageWidget, toolBar, task, attemptLimits)
{
}

TCourseTestRunner::~TCourseTestRunner() = default;
