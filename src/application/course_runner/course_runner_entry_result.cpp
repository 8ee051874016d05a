#include "application/course_runner/course_runner_entry.h"

TCourseEnumsNS::TCourseEntryResult TCourseRunnerEntry::entryResult(bool, bool) const
{
    return TCourseEnumsNS::cerUserQuit;
}

int TCourseRunnerEntry::entryPassResult(float) const
{
    return 2;
}

QString TCourseRunnerEntry::scoreText(const TResultCounters &, int)
{
    return {};
}
