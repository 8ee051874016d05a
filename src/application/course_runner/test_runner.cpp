#include "application/course_runner/test_runner.h"

#include "application/course_runner/course_tree.h"
#include "application/course_runner/question_runner_base.h"
#include "topics/drill/drill_form.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QWidget>

TTestRunnerBase::TTestRunnerBase(TAppSession *session, QWidget *parent, QWidget *pageWidget,
                                 TActivityToolBar *toolBar, const TLtiTaskPtr &task, bool attemptLimits)
    : TTestRunnerBase(session, nullptr, parent, pageWidget, toolBar, task, attemptLimits)
{
}

TTestRunnerBase::TTestRunnerBase(TAppSession *session, TQuestionRunnerBase *questionRunner, QWidget *parent,
                                 QWidget *pageWidget, TActivityToolBar *toolBar, const TLtiTaskPtr &task,
                                 bool attemptLimits)
    : TCourseRunnerBase(session, questionRunner, parent, pageWidget, task, attemptLimits)
    , mPageWidget(pageWidget)
    , mToolBar(toolBar)
{
    if (courseTree)
        connect(courseTree, &TCourseTree::entryActivated, this, &TTestRunnerBase::navigatorActivated,
                Qt::QueuedConnection);
}

TTestRunnerBase::~TTestRunnerBase() = default;

void TTestRunnerBase::navigatorActivated(int entryNum, int questionIndex)
{
    if (course->COURSE_NUM <= 0 || !currentEntry)
        return;
    requestedEntry = entryNum;
    requestedQuestion = questionIndex;
    if (mDrillResult == 0)
        mDrillResult = TCourseEnumsNS::cdaCourseNavigation;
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
