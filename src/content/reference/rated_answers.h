#pragma once

#include <QtCore/QString>

#include <array>

// The eight answers of a multiple-choice question (concepts, terms, symbols), each with a
// rating: 1 the correct answer, 2 to 4 ever less plausible ones, 0 not set.
namespace TRatedAnswers {

inline constexpr int Count = 8;
using Ratings = std::array<int, Count>;
using Texts = std::array<QString, Count>;

enum Fault {
    NoFault = 0,
    EmptyQuestion,    // the question, trimmed, is empty
    EmptyAnswer,      // an answer, trimmed, is empty
    RatingOutOfRange, // a rating outside 1 to 4
    NotOneCorrect,    // not exactly one answer at rating 1
    LevelMissing      // one of the ratings 1 to 4 has no answer
};

// The first fault, tested in the order above.
Fault fault(const QString &question, const Texts &answers, const Ratings &ratings);
// A random index among the answers with that rating; -1 when none has it.
int randomIndexWithRating(const Ratings &ratings, int rating);
// The first index whose rating is 1; -1 when none.
int correctIndex(const Ratings &ratings);

} // namespace TRatedAnswers
