#include "application/course_runner/course_runner.h"

using namespace TCourseEnumsNS;

void TCourseRunner::countdownExpired(int level)
{
    Q_UNUSED(level);
}

void TCourseRunner::countdownShowWarning(int level)
{
    Q_UNUSED(level);
}

void TCourseRunner::showEntryTimedOut()
{
}

void TCourseRunner::showCourseFinished()
{
}

bool TCourseRunner::showFinalResults()
{
    return false;
}

void TCourseRunner::endCourse(const QString &text)
{
    Q_UNUSED(text);
    Q_EMIT taskFinished();
}

void TCourseRunner::updateStatus()
{
}

void TCourseRunner::updateCaption()
{
}

void TCourseRunner::updateTitle(const QString &kindText)
{
    Q_UNUSED(kindText);
}

void TCourseRunner::refreshNavigator()
{
}
