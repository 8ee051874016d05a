#pragma once

#include "application/course_runner/course_runner_base.h"
#include "content/course/course_enums.h"
#include "content/lti/lti_task.h"

class QWidget;
class TActivityToolBar;
class TAppSession;

// What every test runner shares: the test, the attempt, the last action of its drills and
// what happens when the user closes the program during the test.
class TTestRunnerBase : public TCourseRunnerBase
{
    Q_OBJECT

public:
    TTestRunnerBase(TAppSession *session, QWidget *parent, QWidget *pageWidget, TActivityToolBar *toolBar,
                    const TLtiTaskPtr &task, bool attemptLimits);
    ~TTestRunnerBase() override;

    // False with taskResult filled when the test cannot be started. The test goes on from the
    // event loop and ends with taskFinished; with nothing to run yet it ends at once.
    bool startTest(int courseNum, bool resumeLatest, bool previewMode);
    // Whether the program may close now. A test without an action of its own records that
    // the user closed the program, and its current entry ends.
    bool closeRequested();

    int courseNum() const { return course->COURSE_NUM; }
    TCourseEnumsNS::TCourseDrillAction lastDrillAction() const { return mLastDrillAction; }
    bool resumeLatest() const { return mResumeLatest; }

    // The number of the question shown within the current entry.
    int currentQuestionIndex() const override;

public Q_SLOTS:
    // The current question's form comes to the front.
    void activateEntryWindow() override;

protected:
    QWidget *mPageWidget;
    TActivityToolBar *mToolBar;
    TCourseEnumsNS::TCourseDrillAction mLastDrillAction = TCourseEnumsNS::cdaContinue;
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

// The runner of a test that is an entry of a course: the course runner makes one for each
// test entry and keeps it with the entry.
class TCourseTestRunner : public TTestRunnerBase
{
    Q_OBJECT

public:
    TCourseTestRunner(TAppSession *session, QWidget *parent, QWidget *pageWidget, TActivityToolBar *toolBar,
                      const TLtiTaskPtr &task, bool attemptLimits);
    ~TCourseTestRunner() override;
};
