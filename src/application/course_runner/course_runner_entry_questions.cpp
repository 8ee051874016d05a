#include "application/course_runner/course_runner_entry.h"

#include "core/task_result.h"

bool TCourseRunnerEntry::chooseQuestions(TTaskResult &, QStringList *, bool)
{
    return false;
}

bool TCourseRunnerEntry::validateQuestions(TTaskResult &, TAppSession *, int)
{
    return false;
}

void TCourseRunnerEntry::checkNeedsGrading()
{
}

QList<int> TCourseRunnerEntry::entryQuestionNums() const
{
    return {};
}

QSet<int> TCourseRunnerEntry::entryQuestionNumSet() const
{
    return {};
}
