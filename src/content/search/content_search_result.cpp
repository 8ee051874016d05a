#include "content/search/content_search.h"

#include <algorithm>

void TContentSearch::QuestionLinks::add(int number, int questionNum)
{
    Questions &questions = mLinks[number];
    if (std::find(questions.cbegin(), questions.cend(), questionNum) != questions.cend())
        return;
    questions.append(questionNum);
    ++mPairs;
}

bool TContentSearch::QuestionLinks::contains(int number, int questionNum) const
{
    const Questions *questions = find(number);
    return questions && std::find(questions->cbegin(), questions->cend(), questionNum) != questions->cend();
}

const TContentSearch::QuestionLinks::Questions *TContentSearch::QuestionLinks::find(int number) const
{
    const auto it = mLinks.constFind(number);
    return it == mLinks.cend() ? nullptr : &*it;
}

QList<int> TContentSearch::QuestionLinks::values(int number) const
{
    const Questions *questions = find(number);
    if (!questions)
        return {};
    return QList<int>(questions->crbegin(), questions->crend());
}

QList<int> TContentSearch::QuestionLinks::keys() const
{
    QList<int> numbers = mLinks.keys();
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void TContentSearch::Result::add(int questionNum, int extractNum, int fileNum)
{
    if (extractNum > 0)
        extractQuestions.add(extractNum, questionNum);
    if (fileNum > 0)
        fileQuestions.add(fileNum, questionNum);
}
