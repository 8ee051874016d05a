/*
 * Answers questions about a run from its members: how it ended, which entry can come next and what
 * has been counted. Nothing here changes the state. Entry numbers start at 1 while entries is
 * indexed from 0, hence the n - 1, and a returned entry number of 0 means that none was found.
 */
#include "application/course_runner/course_runner_state.h"

#include "content/course/course_type_enums.h"

using namespace TCourseEnumsNS;

bool TCourseRunnerState::isReviewableTest() const
{
    return course && course->isReviewableTest();
}

bool TCourseRunnerState::isCourseTest() const
{
    return parentCourseNum > 0;
}

// Also true when the position is past the end or the run has no entries.
bool TCourseRunnerState::currentIsLastEntry() const
{
    return curEntryNum >= entryCount;
}

QString TCourseRunnerState::currentOfTotalText() const
{
    return tr("%1 / %2").arg(curEntryNum).arg(entryCount);
}

bool TCourseRunnerState::showAnswers() const
{
    if (!course)
        return false;
    switch (course->COURSE_TYPE) {
    case TCourseTypeEnumNS::TCourseType::ctCourse:
        return true;
    case TCourseTypeEnumNS::TCourseType::ctTest:
        return course->TEST_TELLANSWER;
    default:
        return false;
    }
}

TCourseEntryResult TCourseRunnerState::courseResult() const
{
    if (isReviewableTest()) {
        // Every entry counts: the first one neither passed nor timed out decides.
        TCourseEntryResult result = cerCompletedAndPassed;
        for (int n = 1; n <= entryCount && result == cerCompletedAndPassed; ++n) {
            result = entries.at(n - 1)->entryResult(true, true);
            if (result == cerEntryExpired)
                result = cerCompletedAndPassed;
        }
        return result;
    }
    // Outside a reviewable test the position decides: past the last entry is a pass, before the
    // first a quit. In between, an expiry is passed on, and any other result counts only on the
    // last entry; on entry 2 of 5 it becomes a quit.
    if (curEntryNum > entryCount)
        return cerCompletedAndPassed;
    if (curEntryNum < 1)
        return cerUserQuit;
    const TCourseEntryResult result = entries.at(curEntryNum - 1)->entryResult(false, true);
    if (result == cerCourseExpired || result == cerEntryExpired)
        return result;
    return curEntryNum < entryCount ? cerUserQuit : result;
}

int TCourseRunnerState::firstUnattemptedEntry(bool drillsOnly) const
{
    for (int n = 1; n <= entryCount; ++n) {
        const TCourseRunnerEntry &entry = *entries.at(n - 1);
        if (drillsOnly && !(entry.courseEntry && entry.courseEntry->isDrill()))
            continue;
        if (entry.entryResult(true, true) == cerUserQuit)
            return n;
    }
    return 0;
}

// Searches from fromEntryNum to the end, then from 1 up to just before it. With 5 entries, a start
// at 4 and entries 1, 4 and 5 timed out, it returns 2; with 2 and 3 timed out as well, 0.
// fromEntryNum must be at least 1.
int TCourseRunnerState::skipToAvailableEntry(int fromEntryNum) const
{
    const auto timedOut = [this](int n) { return entries.at(n - 1)->entryTimedOut(); };
    int n = fromEntryNum;
    while (n <= entryCount && timedOut(n))
        ++n;
    if (n <= entryCount)
        return n;
    n = 1;
    while (n < fromEntryNum && timedOut(n))
        ++n;
    return n >= fromEntryNum ? 0 : n;
}

QSet<int> TCourseRunnerState::gatherUsedQuestions() const
{
    QSet<int> used;
    for (const TCourseRunnerEntryPtr &entry : entries)
        used.unite(entry->entryQuestionNumSet());
    return used;
}

TResultCounters TCourseRunnerState::drillEntryCounters() const
{
    TResultCounters sum;
    for (const TCourseRunnerEntryPtr &entry : entries) {
        if (entry->courseEntry && entry->courseEntry->isDrill())
            sum.add(entry->counters);
    }
    return sum;
}
