#include "application/course_runner/course_runner_state.h"

#include "core/task_result.h"

// The restart readers and the result writers are declared for the runners that call them;
// until their bodies exist each one fails and says so.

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
    return notYetAvailable(mResult, "loadUserRestart");
}

bool TCourseRunnerState::loadCourseAttempt(TSqlQuery &query, const QString &attemptSelector)
{
    Q_UNUSED(query);
    Q_UNUSED(attemptSelector);
    return notYetAvailable(mResult, "loadCourseAttempt");
}

bool TCourseRunnerState::loadEntriesRestart(TSqlQuery &query, int entryNum)
{
    Q_UNUSED(query);
    Q_UNUSED(entryNum);
    return notYetAvailable(mResult, "loadEntriesRestart");
}

bool TCourseRunnerState::loadQuestionsRestart(TSqlQuery &query, int entryNum, int entryAttemptNum, bool withObjects)
{
    Q_UNUSED(query);
    Q_UNUSED(entryNum);
    Q_UNUSED(entryAttemptNum);
    Q_UNUSED(withObjects);
    return notYetAvailable(mResult, "loadQuestionsRestart");
}

bool TCourseRunnerState::writeEmptyEntries()
{
    return notYetAvailable(mResult, "writeEmptyEntries");
}

bool TCourseRunnerState::writeEntryResult(TCourseEnumsNS::TCourseDrillAction action, bool ending)
{
    Q_UNUSED(action);
    Q_UNUSED(ending);
    return notYetAvailable(mResult, "writeEntryResult");
}

bool TCourseRunnerState::writeEntryResultStats()
{
    return notYetAvailable(mResult, "writeEntryResultStats");
}

bool TCourseRunnerState::writeEntryResultQuestions(bool &written, bool ending)
{
    Q_UNUSED(ending);
    written = false;
    return notYetAvailable(mResult, "writeEntryResultQuestions");
}

bool TCourseRunnerState::writeAttemptTime(TSqlQuery &query, const QDateTime &now)
{
    Q_UNUSED(query);
    Q_UNUSED(now);
    return notYetAvailable(mResult, "writeAttemptTime");
}

bool TCourseRunnerState::writeLtiResult()
{
    return notYetAvailable(mResult, "writeLtiResult");
}

bool TCourseRunnerState::writeTaskCompleted()
{
    return notYetAvailable(mResult, "writeTaskCompleted");
}

bool TCourseRunnerState::writeSubmitted()
{
    return notYetAvailable(mResult, "writeSubmitted");
}
