/*
 * Draws the right answer and its distractors for one question as indexes into a record's rated
 * answers. Each failure returns the default result, which isValid rejects.
 */
#include "topics/knowledge/knowledge_choices.h"

#include "core/random/random.h"

TKnowledgeChoices TKnowledgeChoices::draw(const TRatedAnswers::Ratings &ratings, int count)
{
    TKnowledgeChoices result;
    if (count < 1 || count > TRatedAnswers::Count)
        return result;
    const int right = TRatedAnswers::randomIndexWithRating(ratings, 1);
    if (right < 0)
        return result;
    QList<int> others;
    for (int i = 0; i < TRatedAnswers::Count; ++i) {
        if (i != right)
            others.append(i);
    }
    result.correctIndex = TRandom::randomInt(count);
    result.answers.fill(-1, count);
    // For count 5 and position 2 the list is now -1, -1, right, -1, -1; the loop fills the other
    // four places, and takeAt prevents repeats.
    result.answers[result.correctIndex] = right;
    for (int position = 0; position < count; ++position) {
        if (position == result.correctIndex)
            continue;
        result.answers[position] = others.takeAt(qsizetype(TRandom::randomInt64(others.size())));
    }
    return result;
}
