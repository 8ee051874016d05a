#include "application/course_runner/course_runner_state.h"

#include "content/course/course_type_enums.h"
#include "core/task_result.h"

void TCourseRunnerState::setStartTime(int elapsedMs)
{
    QDateTime now = QDateTime::currentDateTime();
    if (elapsedMs > 0)
        now = now.addMSecs(-qint64(elapsedMs));
    if (attemptStarted.isNull())
        attemptStarted = now;
    Q_ASSERT(currentEntry);
    if (currentEntry)
        currentEntry->setStartTime(now);
}

void TCourseRunnerState::resetEntries()
{
    for (int n = 1; n <= entryCount; ++n)
        entries.at(n - 1)->resetEntry();
    highwater = 1;
}

void TCourseRunnerState::setEntriesValue(bool resetOnStart)
{
    for (int n = 1; n <= entryCount; ++n)
        entries.at(n - 1)->setResetOnStart(resetOnStart);
}

bool TCourseRunnerState::allocateLibraryQuestions()
{
    // The entries of one test draw from one list, so that no question comes twice.
    QStringList drawn;
    QStringList *carried = course && course->COURSE_TYPE == TCourseTypeEnumNS::TCourseType::ctTest ? &drawn : nullptr;
    for (int n = 1; n <= entryCount; ++n) {
        TCourseRunnerEntry &entry = *entries.at(n - 1);
        if (!entry.courseEntry || !entry.courseEntry->isDrill())
            continue;
        if (!entry.chooseQuestions(taskResult, carried, previewMode))
            return false;
    }
    return true;
}

bool TCourseRunnerState::validateDrillEntries()
{
    // Each entry reports into a result of its own, so that one entry's failure does not
    // hide an earlier one: the first failure leads and the others follow on lines of their own.
    for (int n = 1; n <= entryCount; ++n) {
        TCourseRunnerEntry &entry = *entries.at(n - 1);
        if (!entry.courseEntry || !entry.courseEntry->isDrill())
            continue;
        TTaskResult checked;
        if (entry.validateQuestions(checked, appSession, n))
            continue;
        if (taskResult.isOk())
            taskResult = checked;
        else
            taskResult = TTaskResult(taskResult.message() + QLatin1Char('\n') + checked.fullMessage(),
                                     taskResult.errorType(), taskResult.detail(), taskResult.code());
    }
    return taskResult.isOk();
}
