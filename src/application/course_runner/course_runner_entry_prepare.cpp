#include "application/course_runner/course_runner_entry.h"

#include "core/task_result.h"

bool TCourseRunnerEntry::createDrill(TTaskResult &, TTopicLevelBatch &, const QSharedPointer<TSyllabusList> &,
                                     const QSharedPointer<TTopicManager> &, bool *)
{
    return false;
}

bool TCourseRunnerEntry::checkLevelContent(TTaskResult &, TTopicLevelBatch &, const TPitchRange &)
{
    return false;
}

bool TCourseRunnerEntry::findLesson(TTaskResult &)
{
    return false;
}
