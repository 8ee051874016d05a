#include "application/course_runner/test_runner.h"

using namespace TCourseEnumsNS;

bool TTestRunnerBase::closeRequested()
{
    if (mLastDrillAction == cdaContinue)
        mLastDrillAction = cdaUserClosedApp;
    return true;
}

void TTestRunnerBase::confirmSubmit()
{
}

void TTestRunnerBase::confirmExit()
{
}

bool TTestRunnerBase::submitOrFinish(bool complete)
{
    Q_UNUSED(complete);
    return false;
}

void TTestRunnerBase::showTestFinished()
{
}

bool TTestRunnerBase::showTestResults()
{
    return false;
}

void TTestRunnerBase::finishTest()
{
    finished = true;
    Q_EMIT taskFinished();
}
