// Running a test: the pending result of the current question or entry and what it leads to.

#include "application/course_runner/test_runner.h"

using namespace TCourseEnumsNS;

bool TTestRunnerBase::startEntry()
{
    return false;
}

void TTestRunnerBase::updateStatusTexts()
{
}

void TTestRunnerBase::questionEnded(int drillResult)
{
    Q_UNUSED(drillResult);
}

void TTestRunnerBase::lessonNext()
{
}

void TTestRunnerBase::lessonPrevious()
{
}

void TTestRunnerBase::lessonFinished(int dialogResult)
{
    Q_UNUSED(dialogResult);
}

void TTestRunnerBase::gotoEntry(int entryNum, int questionIndex)
{
    Q_UNUSED(entryNum);
    Q_UNUSED(questionIndex);
}

void TTestRunnerBase::gotoEntry(int entryNum)
{
    gotoEntry(entryNum, -1);
}

void TTestRunnerBase::submitTest()
{
}

void TTestRunnerBase::applyDrillResult()
{
}

void TTestRunnerBase::continueAfterQuestion()
{
}

void TTestRunnerBase::testTimeExpired()
{
}

void TTestRunnerBase::entryTimeExpired()
{
}

void TTestRunnerBase::resultNavigate()
{
}

void TTestRunnerBase::finishWithDrillError()
{
}

bool TTestRunnerBase::writeCurrentEntryResult()
{
    return true;
}

bool TTestRunnerBase::startTestDrill()
{
    return false;
}

bool TTestRunnerBase::copyFromEntry()
{
    return false;
}

bool TTestRunnerBase::copyToEntry()
{
    return false;
}

void TTestRunnerBase::nextEntry()
{
}

void TTestRunnerBase::nextReviewableEntry()
{
}

void TTestRunnerBase::startNextEntry()
{
}

bool TTestRunnerBase::showDisplayEntry()
{
    return false;
}

void TTestRunnerBase::enableNavigator()
{
}

bool TTestRunnerBase::currentIsDrillEntry() const
{
    return false;
}

void TTestRunnerBase::showTimerWarning(const QString &title, const QString &text)
{
    Q_UNUSED(title);
    Q_UNUSED(text);
}

void TTestRunnerBase::showExpiryBox(QWidget *widget)
{
    Q_UNUSED(widget);
}

void TTestRunnerBase::countdownExpired(int level)
{
    Q_UNUSED(level);
}

void TTestRunnerBase::countdownShowWarning(int level)
{
    Q_UNUSED(level);
}
