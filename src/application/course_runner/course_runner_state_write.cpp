#include "application/course_runner/course_runner_state.h"

#include "core/task_result.h"

// The result writers are declared for the runners that call them; until their bodies
// exist each one fails and says so.

namespace {

bool notYetAvailable(TTaskResult &result, const char *operation)
{
    result.setError(TCourseRunnerState::tr("%1 is not yet available.").arg(QLatin1String(operation)),
                    TErrorTypeNS::etClientLogic);
    return false;
}

} // namespace

bool TCourseRunnerState::writeEmptyEntries()
{
    return notYetAvailable(taskResult, "writeEmptyEntries");
}

bool TCourseRunnerState::writeEntryResult(TCourseEnumsNS::TCourseDrillAction action, bool ending)
{
    Q_UNUSED(action);
    Q_UNUSED(ending);
    return notYetAvailable(taskResult, "writeEntryResult");
}

bool TCourseRunnerState::writeEntryResultStats()
{
    return notYetAvailable(taskResult, "writeEntryResultStats");
}

bool TCourseRunnerState::writeEntryResultQuestions(bool &written, bool ending)
{
    Q_UNUSED(ending);
    written = false;
    return notYetAvailable(taskResult, "writeEntryResultQuestions");
}

bool TCourseRunnerState::writeAttemptTime(TSqlQuery &query, const QDateTime &now)
{
    Q_UNUSED(query);
    Q_UNUSED(now);
    return notYetAvailable(taskResult, "writeAttemptTime");
}

bool TCourseRunnerState::writeLtiResult()
{
    return notYetAvailable(taskResult, "writeLtiResult");
}

bool TCourseRunnerState::writeTaskCompleted()
{
    return notYetAvailable(taskResult, "writeTaskCompleted");
}

bool TCourseRunnerState::writeSubmitted()
{
    return notYetAvailable(taskResult, "writeSubmitted");
}
