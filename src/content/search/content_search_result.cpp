/*
 * Keeps, for each extract or file number, the distinct questions found with it, as chains of links
 * in one list that run from a number's newest link back to its oldest.
 */
#include "content/search/content_search.h"

#include <algorithm>

void TContentSearch::QuestionLinks::add(int number, int questionNum)
{
    Head &head = mHeads[number];
    // Links are numbered from 1 and 0 ends a chain. Adding questions 100 and 101 for one number to
    // an empty list gives links {100, 0} and {101, 1} with last = 2, so the walk goes 2, 1, 0.
    for (int link = head.last; link > 0; link = mLinks.at(link - 1).previous) {
        if (mLinks.at(link - 1).questionNum == questionNum)
            return;
    }
    mLinks.append(Link{questionNum, head.last});
    head.last = int(mLinks.size());
    // Question number 0 marks a find without a question: it is linked but not counted.
    if (questionNum > 0)
        ++head.questions;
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
    QList<int> numbers = mHeads.keys();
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
