#include "content/search/content_search.h"

#include <algorithm>

void TContentSearch::QuestionLinks::add(int number, int questionNum)
{
    int &last = mLast[number];
    for (int link = last; link > 0; link = mLinks.at(link - 1).previous) {
        if (mLinks.at(link - 1).questionNum == questionNum)
            return;
    }
    mLinks.append(Link{questionNum, last});
    last = int(mLinks.size());
}

qsizetype TContentSearch::QuestionLinks::questionCount(int number) const
{
    qsizetype count = 0;
    anyOf(number, [&count](int questionNum) {
        if (questionNum > 0)
            ++count;
        return false;
    });
    return count;
}

QList<int> TContentSearch::QuestionLinks::values(int number) const
{
    QList<int> questions;
    anyOf(number, [&questions](int questionNum) {
        questions.append(questionNum);
        return false;
    });
    return questions;
}

QList<int> TContentSearch::QuestionLinks::keys() const
{
    QList<int> numbers = mLast.keys();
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
