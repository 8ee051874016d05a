/*
 * Connects a test runner to its navigator and question runner, and manages the windows of the
 * current entry. Both base constructors end in the longer one, so the signals are connected in a
 * single place. TTestRunner and TCourseTestRunner add nothing here and only pass their arguments
 * on.
 */
#include "application/course_runner/test_runner.h"

#include "application/course_runner/course_tree.h"
#include "application/course_runner/question_runner_base.h"
#include "forms/lesson_viewer.h"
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
    // The tree can be absent. The queued connection lets the tree finish its own event handling
    // before navigatorActivated runs.
    if (courseTree)
        connect(courseTree, &TCourseTree::entryActivated, this, &TTestRunnerBase::navigatorActivated,
                Qt::QueuedConnection);
    // Uses the member, not the parameter of the same name: the shorter constructor passes null for
    // the parameter.
    connect(this->questionRunner, &TQuestionRunnerBase::questionEnded, this, &TTestRunnerBase::questionEnded);
}

TTestRunnerBase::~TTestRunnerBase()
{
    if (lessonViewer) {
        // Hidden at once because deleteLater waits for the event loop, and the viewer would stay
        // on screen until then.
        lessonViewer->hide();
        lessonViewer->deleteLater();
    }
}

int TTestRunnerBase::currentQuestionIndex() const
{
    return questionIndex;
}

void TTestRunnerBase::activateEntryWindow()
{
    QWidget *window = nullptr;
    if (currentIsDrillEntry()) {
        TDrillForm *form = currentDrillForm();
        // A hidden form is left out, so this call never tries to bring forward a form that shows
        // no question.
        if (form && form->isVisible())
            window = form;
    } else if (currentEntry && currentEntry->courseEntry->ENTRY_TYPE == TCourseTypeEnumNS::TCourseEntryType::cetDisplay) {
        // The viewer may not exist; window then stays null and nothing is raised, as for entries
        // of other types.
        window = lessonViewer;
    }
    if (window) {
        window->raise();
        window->activateWindow();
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
