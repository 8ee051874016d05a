#include "application/course_runner/course_runner_entry.h"

#include "core/scaled_value.h"

void TCourseRunnerEntry::setStartTime(const QDateTime &)
{
}

void TCourseRunnerEntry::updateTime(const QDateTime &)
{
}

int TCourseRunnerEntry::usedSecs() const
{
    return 0;
}

int TCourseRunnerEntry::remainingSecs(const TScaledValue &) const
{
    return 0;
}

bool TCourseRunnerEntry::entryTimedOut() const
{
    return false;
}
