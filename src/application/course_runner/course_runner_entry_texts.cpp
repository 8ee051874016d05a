#include "application/course_runner/course_runner_entry.h"

bool TCourseRunnerEntry::isLessonReady() const
{
    return false;
}

QString TCourseRunnerEntry::entryKindText(int) const
{
    return {};
}

QString TCourseRunnerEntry::entryKindTextDefault() const
{
    return {};
}

QString TCourseRunnerEntry::entryTitle() const
{
    return {};
}

QString TCourseRunnerEntry::navigatorText(int) const
{
    return {};
}

QString TCourseRunnerEntry::entryPageUrl() const
{
    return {};
}
