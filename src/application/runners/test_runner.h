#pragma once

#include "content/course/course_enums.h"
#include "content/lti/lti_task.h"
#include "core/async_task.h"

class QWidget;
class TActivityToolBar;
class TAppSession;

// What every test runner shares: the test, the attempt, the last action of its drills and
// what happens when the user closes the program during the test.
class TTestRunnerBase : public TAsyncTask
{
    Q_OBJECT

public:
    TTestRunnerBase(TAppSession *session, QWidget *parent, QWidget *pageWidget, TActivityToolBar *toolBar,
                    const TLtiTaskPtr &task, bool attemptLimits);
    ~TTestRunnerBase() override;

    // False with result() filled when the test cannot be started. The test goes on from the
    // event loop and ends with taskFinished; with nothing to run yet it ends at once.
    bool startTest(int courseNum, bool resumeLatest, bool previewMode);
    // Whether the program may close now. A test without an action of its own records that
    // the user closed the program, and its current entry ends.
    bool closeRequested();

    int attemptNum() const { return mAttemptNum; }
    bool attemptLimits() const { return mAttemptLimits; }
    int courseNum() const { return mCourseNum; }
    TCourseEnumsNS::TCourseDrillAction lastDrillAction() const { return mLastDrillAction; }
    bool previewMode() const { return mPreviewMode; }
    bool resumeLatest() const { return mResumeLatest; }
    const TLtiTaskPtr &task() const { return mTask; }

Q_SIGNALS:
    void showActivityToolBar();

protected:
    TAppSession *mSession;
    QWidget *mPageWidget;
    TActivityToolBar *mToolBar;
    TLtiTaskPtr mTask;
    TCourseEnumsNS::TCourseDrillAction mLastDrillAction = TCourseEnumsNS::cdaContinue;
    int mAttemptNum = 0;
    int mCourseNum = 0;
    bool mAttemptLimits;
    bool mPreviewMode = false;
    bool mResumeLatest = false;
};

// The test runner of the main window.
class TTestRunner : public TTestRunnerBase
{
    Q_OBJECT

public:
    TTestRunner(TAppSession *session, QWidget *parent, QWidget *pageWidget, TActivityToolBar *toolBar,
                const TLtiTaskPtr &task, bool attemptLimits);
    ~TTestRunner() override;
};
