/*
 * Turns a search text and a filter into the questions on offer in two steps: the content search
 * runs with the chosen questions excluded, then keptByOrigin drops the supplied or custom ones
 * that are not wanted. questionNums goes through questions, so both give the same result in the
 * same order.
 */
#include "forms/admin/pages/select_content_questions_search.h"

#include "content/files/content_file_data.h"
#include "content/library/content_question_data.h"
#include "core/record_numbers.h"

TSelectContentQuestionsSearch::TSelectContentQuestionsSearch(QSharedPointer<TContentFileData> fileData,
                                                             QSharedPointer<TContentQuestionData> questionData)
    : mSearch(std::move(fileData), std::move(questionData))
{
}

TContentSearch::SearchParams TSelectContentQuestionsSearch::searchParams(const Filter &filter)
{
    TContentSearch::SearchParams params;
    params.appNum = filter.appNum;
    // The set keeps only membership: the order of the chosen numbers is lost and duplicates
    // collapse, which an exclusion can afford.
    params.excludedQuestions = QSet<int>(filter.selected.cbegin(), filter.selected.cend());
    params.questionTypes = filter.questionTypes;
    params.allowTeacherAssessed = filter.allowInstructorAssessed;
    params.includeCustom = true;
    params.includeSupplied = true;
    return params;
}

TContentQuestionList TSelectContentQuestionsSearch::keptByOrigin(const TContentQuestionList &questions,
                                                                 bool showIncluded, bool showCustom)
{
    if (showIncluded && showCustom)
        return questions;
    TContentQuestionList kept;
    // With both kinds hidden the result is empty, whatever the search found.
    if (!showIncluded && !showCustom)
        return kept;
    for (const TContentQuestionPtr &question : questions) {
        // The number alone decides which switch applies: 999999 is kept when showIncluded is set,
        // 1000000 when showCustom is.
        if (isBuiltInNum(question->questionNum) ? showIncluded : showCustom)
            kept.append(question);
    }
    return kept;
}

TContentQuestionList TSelectContentQuestionsSearch::questions(const QString &text, const Filter &filter)
{
    return keptByOrigin(mSearch.searchForQuestionSelect(text, searchParams(filter)), filter.showIncluded,
                        filter.showCustom);
}

QList<int> TSelectContentQuestionsSearch::questionNums(const QString &text, const Filter &filter)
{
    const TContentQuestionList found = questions(text, filter);
    QList<int> numbers;
    numbers.reserve(found.size());
    for (const TContentQuestionPtr &question : found)
        numbers.append(question->questionNum);
    return numbers;
}
