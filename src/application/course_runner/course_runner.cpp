#include "application/course_runner/course_runner.h"

#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/course_tree.h"
#include "application/course_runner/question_runner_base.h"
#include "forms/lesson_viewer.h"
#include "topics/drill/drill_form.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtWidgets/QWidget>

using namespace TCourseEnumsNS;

TCourseRunner::TCourseRunner(TAppSession *appSession, QWidget *parentWidget, QWidget *resultWidget,
                             TActivityToolBar *toolBar, const TLtiTaskPtr &ltiTask, bool limitAttempts)
    : TCourseRunnerBase(appSession, nullptr, parentWidget, resultWidget, ltiTask, limitAttempts)
    , toolBar(toolBar)
{
    connect(questionRunner, &TQuestionRunnerBase::questionEnded, this, &TCourseRunner::drillQuestionEnded);
    if (courseTree)
        connect(courseTree, &TCourseTree::entryActivated, this,
                qOverload<int, int>(&TCourseRunner::gotoEntry), Qt::QueuedConnection);
}

TCourseRunner::~TCourseRunner()
{
    // The viewer belongs to the main window, and the runner may be deleted from inside one of
    // its events.
    if (lessonViewer)
        lessonViewer->deleteLater();
}

int TCourseRunner::currentQuestionIndex() const
{
    return -1;
}

void TCourseRunner::languageChanged()
{
    TCourseRunnerBase::languageChanged();
    if (lessonViewer) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(lessonViewer, &change);
    }
}
