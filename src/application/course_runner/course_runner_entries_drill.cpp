// Starting a drill entry of a course: the drill of the entry's level or of its library
// questions, set up from the entry's settings, the class and the course, and its first
// question shown.

#include "application/course_runner/course_runner.h"

#include "application/course_runner/question_runner_base.h"
#include "topics/drill/drill.h"

bool TCourseRunner::startCourseDrill()
{
    TDrill *drill = prepareEntryDrill(false);
    if (!drill)
        return false;
    // Restored progress is used once; every later start of the entry begins afresh.
    if (currentEntry->resetOnStart)
        currentEntry->resetQuestionCount();
    else
        currentEntry->resetOnStart = true;
    drill->counters = currentEntry->counters;
    questionRunner->setDrill(drill);
    questionNumber = drill->counters.att + 1;
    updateStatus();
    Q_EMIT showActivityToolBar();
    if (!questionRunner->startQuestion(taskResult))
        return false;
    updateStatus();
    return true;
}
