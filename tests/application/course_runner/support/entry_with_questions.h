#pragma once

#include "application/course_runner/course_runner_entry.h"
#include "application/course_runner/course_runner_question.h"
#include "content/course/records/course_entry.h"

#include <QtCore/QList>

// A runtime entry of the type whose drawn questions are the library questions given, in order,
// numbered from 1 as the writers store them.
inline TCourseRunnerEntryPtr entryWithQuestions(TCourseTypeEnumNS::TCourseEntryType type, const QList<int> &questionNums)
{
    auto courseEntry = TCourseEntryPtr::create();
    courseEntry->ENTRY_TYPE = type;
    auto entry = TCourseRunnerEntryPtr::create(courseEntry);
    for (int i = 0; i < questionNums.size(); ++i) {
        auto record = TCourseRunnerQuestionPtr::create();
        record->drillQuestionNum = i + 1;
        record->questionNum = questionNums.at(i);
        entry->questions.append(record);
    }
    return entry;
}
