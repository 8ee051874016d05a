#include "application/course_runner/course_runner_state.h"

#include "content/course/course_type_enums.h"

void TCourseRunnerState::setStartTime(int elapsedMs)
{
    QDateTime now = QDateTime::currentDateTime();
    if (elapsedMs > 0)
        now = now.addMSecs(-qint64(elapsedMs));
    if (attemptStarted.isNull())
        attemptStarted = now;
    Q_ASSERT(currentEntry);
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
    for (int n = 1; n <= entryCount; ++n) {
        TCourseRunnerEntry &entry = *entries.at(n - 1);
        if (entry.courseEntry && entry.courseEntry->isDrill())
            entry.validateQuestions(taskResult, appSession, n);
    }
    return taskResult.isOk();
}
