/*
 * Keeps an entry's used time in milliseconds, started by setStartTime and advanced by updateTime,
 * and measures it against the time limit.
 */
#include "application/course_runner/course_runner_entry.h"

#include "core/scaled_value.h"

void TCourseRunnerEntry::setStartTime(const QDateTime &now)
{
    elapsedMs = 0;
    usedMs = 0;
    startTime = now;
}

void TCourseRunnerEntry::updateTime(const QDateTime &now)
{
    // A clock reading before the start counts as no time at all.
    const int elapsed = int(qMax<qint64>(0, startTime.msecsTo(now)));
    // Adds only what passed since the last reading: readings of 5000 and 7000 add 2000.
    usedMs += elapsed - elapsedMs;
    elapsedMs = elapsed;
    resultTime = now;
}

int TCourseRunnerEntry::usedSecs() const
{
    // Rounds up: 1 ms gives 1 second, 1001 ms gives 2.
    return (usedMs + 999) / 1000;
}

int TCourseRunnerEntry::remainingSecs(const TScaledValue &allowance) const
{
    const qint64 limitMs = qint64(allowance.scaled(courseEntry->TIME_LIMIT_SECS)) * 1000;
    return int((qMax<qint64>(0, limitMs - usedMs) + 999) / 1000);
}

bool TCourseRunnerEntry::entryTimedOut() const
{
    return courseEntry->hasTimeLimit() && qint64(courseEntry->TIME_LIMIT_SECS) * 1000 - usedMs < 1;
}
