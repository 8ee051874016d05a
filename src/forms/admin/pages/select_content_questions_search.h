#pragma once

#include "content/library/content_question_list.h"
#include "content/search/content_search.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TContentFileData;
class TContentQuestionData;

// The questions that the library question selection offers for a search text: the content
// search over the library, without the questions chosen already, then kept or left out by
// the choice of supplied and custom questions. Works without the form, which holds one.
class TSelectContentQuestionsSearch
{
public:
    // What the opener passed and the teacher chose.
    struct Filter
    {
        int appNum = 0;
        // The chosen questions: never offered again.
        QList<int> selected;
        // Admitted question types; empty admits all.
        QSet<int> questionTypes;
        bool allowInstructorAssessed = false;
        // The filter menu's "Show included questions" and "Show custom questions".
        bool showIncluded = true;
        bool showCustom = true;
    };

    TSelectContentQuestionsSearch(QSharedPointer<TContentFileData> fileData,
                                  QSharedPointer<TContentQuestionData> questionData);

    // The matching questions in the library's order.
    TContentQuestionList questions(const QString &text, const Filter &filter);
    // Their numbers, in the same order.
    QList<int> questionNums(const QString &text, const Filter &filter);

    // The content search's filter for the selection: both supplied and custom questions,
    // which showMatching sorts out afterwards.
    static TContentSearch::SearchParams searchParams(const Filter &filter);
    // The questions of the list that the filter menu keeps, in list order: all of them when
    // both kinds are shown, else the supplied ones (numbers below 1000000) when included
    // questions are shown and the custom ones when custom questions are shown.
    static TContentQuestionList keptByOrigin(const TContentQuestionList &questions, bool showIncluded, bool showCustom);

private:
    TContentSearch mSearch;
};
