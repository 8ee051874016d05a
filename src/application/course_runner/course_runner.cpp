#include "application/course_runner/course_runner.h"

#include "application/course_runner/question_runner_base.h"
#include "topics/drill/drill_form.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QWidget>

TCourseRunner::TCourseRunner(TAppSession *session, QWidget *parent, QWidget *pageWidget, TActivityToolBar *toolBar,
                             const TLtiTaskPtr &task, bool attemptLimits)
    : TCourseRunnerBase(session, nullptr, parent, pageWidget, task, attemptLimits)
    , mPageWidget(pageWidget)
    , mToolBar(toolBar)
{
}

TCourseRunner::~TCourseRunner() = default;

bool TCourseRunner::startCourse(int courseNum, bool resumeLatest, bool previewMode)
{
    taskResult.clear();
    if (courseNum <= 0) {
        taskResult.setError(tr("There is no course to start."), TErrorTypeNS::etClientLogic);
        return false;
    }
    course->COURSE_NUM = courseNum;
    mResumeLatest = resumeLatest;
    this->previewMode = previewMode;
    Q_EMIT showActivityToolBar();
    QMetaObject::invokeMethod(this, &TCourseRunner::taskFinished, Qt::QueuedConnection);
    return true;
}

void TCourseRunner::activateEntryWindow()
{
    if (TDrillForm *form = questionRunner->currentForm()) {
        form->raise();
        form->activateWindow();
    }
}
