#include "application/course_runner/course_runner_state.h"

#include "core/task_result.h"

// The restart readers are declared for the runners that call them; until their bodies
// exist each one fails and says so.

namespace {

bool notYetAvailable(TTaskResult &result, const char *operation)
{
    result.setError(TCourseRunnerState::tr("%1 is not yet available.").arg(QLatin1String(operation)),
                    TErrorTypeNS::etClientLogic);
    return false;
}

} // namespace

bool TCourseRunnerState::loadUserRestart(int requestedAttemptNum, Load load)
{
    Q_UNUSED(requestedAttemptNum);
    Q_UNUSED(load);
    return notYetAvailable(taskResult, "loadUserRestart");
}

bool TCourseRunnerState::loadCourseAttempt(TSqlQuery &query, const QString &attemptSelector)
{
    Q_UNUSED(query);
    Q_UNUSED(attemptSelector);
    return notYetAvailable(taskResult, "loadCourseAttempt");
}

bool TCourseRunnerState::loadEntriesRestart(TSqlQuery &query, int entryNum)
{
    Q_UNUSED(query);
    Q_UNUSED(entryNum);
    return notYetAvailable(taskResult, "loadEntriesRestart");
}

bool TCourseRunnerState::loadQuestionsRestart(TSqlQuery &query, int entryNum, int entryAttemptNum, bool withObjects)
{
    Q_UNUSED(query);
    Q_UNUSED(entryNum);
    Q_UNUSED(entryAttemptNum);
    Q_UNUSED(withObjects);
    return notYetAvailable(taskResult, "loadQuestionsRestart");
}
