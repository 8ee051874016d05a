#pragma once

#include "application/course_runner/course_runner_base.h"
#include "content/lti/lti_task.h"

class QWidget;
class TActivityToolBar;
class TAppSession;

// Runs a course for the signed-in user inside the main window's page widget, with the
// activity toolbar, and records the attempt. A course run for a learning-platform task
// carries that task.
class TCourseRunner : public TCourseRunnerBase
{
    Q_OBJECT

public:
    TCourseRunner(TAppSession *session, QWidget *parent, QWidget *pageWidget, TActivityToolBar *toolBar,
                  const TLtiTaskPtr &task, bool attemptLimits);
    ~TCourseRunner() override;

    // False with taskResult filled when the course cannot be started. The run goes on from the
    // event loop and ends with taskFinished; with nothing to run yet it ends at once.
    bool startCourse(int courseNum, bool resumeLatest, bool previewMode);

    int courseNum() const { return course->COURSE_NUM; }
    bool resumeLatest() const { return mResumeLatest; }

public Q_SLOTS:
    // The current question's form comes to the front.
    void activateEntryWindow() override;

private:
    QWidget *mPageWidget;
    TActivityToolBar *mToolBar;
    bool mResumeLatest = false;
};
