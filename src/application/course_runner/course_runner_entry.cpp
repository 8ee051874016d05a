#include "application/course_runner/course_runner_entry.h"

#include "content/topics/topic_level.h"

TCourseRunnerEntry::TCourseRunnerEntry(const TCourseEntryPtr &entry)
    : courseEntry(entry)
{
    resetQuestions();
}

TCourseRunnerEntry::~TCourseRunnerEntry()
{
    clear();
}

void TCourseRunnerEntry::clear()
{
    syllabus.reset();
    topic.reset();
    lesson.reset();
    delete level;
    level = nullptr;
}

void TCourseRunnerEntry::resetQuestions()
{
}

void TCourseRunnerEntry::resetEntry()
{
}

void TCourseRunnerEntry::resetQuestionCount()
{
}

void TCourseRunnerEntry::setResetOnStart(bool value)
{
    resetOnStart = value;
}

void TCourseRunnerEntry::recountFromQuestions()
{
}
