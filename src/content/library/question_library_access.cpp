/*
 * Finds library questions by number, counts those that are not built in and collects the numbers
 * of those needing teacher assessment. Each query passes over the list in order, and the lookup
 * stops early once it has found every number.
 */
#include "content/library/content_question_data.h"
#include "content/library/content_question_list.h"

#include "core/record_numbers.h"

#include <algorithm>

int TContentQuestionData::customQuestionCount() const
{
    return int(std::count_if(mQuestions.cbegin(), mQuestions.cend(),
                             [](const TContentQuestionPtr &question) { return !isBuiltInNum(question->questionNum); }));
}

QHash<int, TContentQuestionPtr> TContentQuestionData::questionsByNumbers(const QList<int> &questionNums) const
{
    return questionsByNumbers(QSet<int>(questionNums.cbegin(), questionNums.cend()));
}

QHash<int, TContentQuestionPtr> TContentQuestionData::questionsByNumbers(const QSet<int> &questionNums) const
{
    QHash<int, TContentQuestionPtr> found;
    if (questionNums.isEmpty())
        return found;
    // The working copy shrinks with each hit, so the first question with a number wins and a later
    // duplicate is passed over. Numbers without a question are absent from the result, not mapped
    // to null.
    QSet<int> wanted = questionNums;
    found.reserve(wanted.size());
    for (const TContentQuestionPtr &question : mQuestions) {
        if (wanted.remove(question->questionNum)) {
            found.insert(question->questionNum, question);
            if (wanted.isEmpty())
                break;
        }
    }
    return found;
}

QSet<int> TContentQuestionList::teacherAssessedNums() const
{
    QSet<int> numbers;
    for (const TContentQuestionPtr &question : *this) {
        if (question->needsTeacherAssessment())
            numbers.insert(question->questionNum);
    }
    return numbers;
}
