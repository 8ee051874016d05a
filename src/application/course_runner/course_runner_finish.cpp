#include "application/course_runner/course_runner.h"

using namespace TCourseEnumsNS;

void TCourseRunner::finishEntry(TCourseDrillAction entryResult)
{
    Q_UNUSED(entryResult);
}

void TCourseRunner::changeEntry()
{
}

void TCourseRunner::gotoEntry(int entryNum, int questionIndex)
{
    Q_UNUSED(entryNum);
    Q_UNUSED(questionIndex);
}

void TCourseRunner::gotoEntry(int entryNum)
{
    gotoEntry(entryNum, -1);
}

void TCourseRunner::drillQuestionEnded(int drillResult)
{
    Q_UNUSED(drillResult);
}

void TCourseRunner::lessonNext()
{
}

void TCourseRunner::lessonPrevious()
{
}

void TCourseRunner::lessonFinished(int dialogResult)
{
    Q_UNUSED(dialogResult);
}

void TCourseRunner::testFinished()
{
}
