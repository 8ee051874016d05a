#include "content/library/content_question_list.h"

#include "core/text/thread_collator.h"

#include <algorithm>
#include <utility>
#include <vector>

void TContentQuestionList::sortByName()
{
    // Sort keys once per name: comparing keys is much cheaper than collating each pair.
    const QCollator collator = threadCollatorWithCase(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, TContentQuestionPtr>> keyed;
    keyed.reserve(size());
    for (const TContentQuestionPtr &question : std::as_const(*this))
        keyed.emplace_back(collator.sortKey(question->name.text()), question);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    for (qsizetype i = 0; i < size(); ++i)
        (*this)[i] = std::move(keyed[size_t(i)].second);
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
