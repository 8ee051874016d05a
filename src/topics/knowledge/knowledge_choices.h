#pragma once

#include "content/reference/rated_answers.h"

#include <QtCore/QList>

// The choices of a question on a record with eight rated answers: the right answer (the
// one rated 1) at a random position and other answers of the same record, each at most
// once, in random order, whatever their ratings.
struct TKnowledgeChoices
{
    static constexpr int DefaultCount = 5;

    // Answer indexes (0 to 7) in display order; empty when the draw failed.
    QList<int> answers;
    // Position of the right answer among them; -1 when the draw failed.
    int correctIndex = -1;

    // Fails (empty, -1) when no answer is rated 1 or the record has fewer than count - 1
    // other answers.
    static TKnowledgeChoices draw(const TRatedAnswers::Ratings &ratings, int count = DefaultCount);
    bool isValid() const { return correctIndex >= 0; }
};
