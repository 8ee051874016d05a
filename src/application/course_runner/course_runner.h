#pragma once

#include "content/lti/lti_task.h"
#include "core/async_task.h"

class QWidget;
class TActivityToolBar;
class TAppSession;

// Runs a course for the signed-in user inside the main window's page widget, with the
// activity toolbar, and records the attempt. A course run for a learning-platform task
// carries that task.
class TCourseRunner : public TAsyncTask
{
    Q_OBJECT

public:
    TCourseRunner(TAppSession *session, QWidget *parent, QWidget *pageWidget, TActivityToolBar *toolBar,
                  const TLtiTaskPtr &task, bool attemptLimits);
    ~TCourseRunner() override;

    // False with result() filled when the course cannot be started. The run goes on from the
    // event loop and ends with taskFinished; with nothing to run yet it ends at once.
    bool startCourse(int courseNum, bool resumeLatest, bool previewMode);

    // COURSE_ATTEMPT_NUM of the attempt run; above 0 once an attempt was recorded.
    int attemptNum() const { return mAttemptNum; }
    bool attemptLimits() const { return mAttemptLimits; }
    int courseNum() const { return mCourseNum; }
    bool previewMode() const { return mPreviewMode; }
    bool resumeLatest() const { return mResumeLatest; }
    const TLtiTaskPtr &task() const { return mTask; }

Q_SIGNALS:
    // The runner wants the activity toolbar in place of the main toolbar.
    void showActivityToolBar();

private:
    TAppSession *mSession;
    QWidget *mPageWidget;
    TActivityToolBar *mToolBar;
    TLtiTaskPtr mTask;
    int mAttemptNum = 0;
    int mCourseNum = 0;
    bool mAttemptLimits;
    bool mPreviewMode = false;
    bool mResumeLatest = false;
};
