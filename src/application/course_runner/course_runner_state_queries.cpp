#include "application/course_runner/course_runner_state.h"

TCourseEnumsNS::TCourseEntryResult TCourseRunnerState::courseResult() const
{
    return TCourseEnumsNS::cerUserQuit;
}

QSet<int> TCourseRunnerState::gatherUsedQuestions() const
{
    return {};
}

TResultCounters TCourseRunnerState::drillEntryCounters() const
{
    return {};
}
