#include "content/library/content_question_list.h"

#include "core/text/thread_collator.h"

#include <algorithm>

void TContentQuestionList::sortByName()
{
    const QCollator collator = threadCollatorWithCase(Qt::CaseInsensitive);
    std::stable_sort(begin(), end(), [&collator](const TContentQuestionPtr &a, const TContentQuestionPtr &b) {
        return collator.compare(a->name.text(), b->name.text()) < 0;
    });
}

TContentQuestionList TContentQuestionList::questionsIn(const QSet<int> &questionNums) const
{
    TContentQuestionList found;
    if (questionNums.isEmpty())
        return found;
    for (const TContentQuestionPtr &question : *this) {
        if (questionNums.contains(question->questionNum))
            found.append(question);
    }
    return found;
}
