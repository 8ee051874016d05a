#include "application/course_runner/course_runner.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QWidget>

TCourseRunner::TCourseRunner(TAppSession *session, QWidget *parent, QWidget *pageWidget, TActivityToolBar *toolBar,
                             const TLtiTaskPtr &task, bool attemptLimits)
    : TAsyncTask(parent)
    , mSession(session)
    , mPageWidget(pageWidget)
    , mToolBar(toolBar)
    , mTask(task)
    , mAttemptLimits(attemptLimits)
{
}

TCourseRunner::~TCourseRunner() = default;

bool TCourseRunner::startCourse(int courseNum, bool resumeLatest, bool previewMode)
{
    mResult.clear();
    if (courseNum <= 0) {
        mResult.setError(tr("There is no course to start."), TErrorTypeNS::etClientLogic);
        return false;
    }
    mCourseNum = courseNum;
    mResumeLatest = resumeLatest;
    mPreviewMode = previewMode;
    Q_EMIT showActivityToolBar();
    QMetaObject::invokeMethod(this, &TCourseRunner::taskFinished, Qt::QueuedConnection);
    return true;
}
