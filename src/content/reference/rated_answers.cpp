/*
 * Checks the eight rated answers of a question, searches them by rating and finds their columns in
 * a query result; an answer and its rating share one index throughout. The searches do not need
 * ratings that have passed the check: a rating that no answer has gives -1.
 */
#include "content/reference/rated_answers.h"

#include "core/random/random.h"

#include <QtCore/QList>

#include <algorithm>

namespace TRatedAnswers {

Fault fault(const QString &question, const Texts &answers, const Ratings &ratings)
{
    if (question.trimmed().isEmpty())
        return EmptyQuestion;
    if (std::any_of(answers.cbegin(), answers.cend(), [](const QString &answer) { return answer.trimmed().isEmpty(); }))
        return EmptyAnswer;
    if (std::any_of(ratings.cbegin(), ratings.cend(), [](int rating) { return rating < 1 || rating > 4; }))
        return RatingOutOfRange;
    if (std::count(ratings.cbegin(), ratings.cend(), 1) != 1)
        return NotOneCorrect;
    // Rating 1 is settled above, so only 2 to 4 remain: the ratings 1, 2, 2, 2, 3, 3, 3, 3 pass
    // the earlier tests and fail here at level 4.
    for (int level = 2; level <= 4; ++level) {
        if (std::find(ratings.cbegin(), ratings.cend(), level) == ratings.cend())
            return LevelMissing;
    }
    return NoFault;
}

int randomIndexWithRating(const Ratings &ratings, int rating)
{
    QList<int> indexes;
    for (int i = 0; i < Count; ++i) {
        if (ratings.at(size_t(i)) == rating)
            indexes.append(i);
    }
    // An empty list has no position to draw.
    if (indexes.isEmpty())
        return -1;
    return indexes.at(qsizetype(TRandom::randomInt64(indexes.size())));
}

int correctIndex(const Ratings &ratings)
{
    const auto found = std::find(ratings.cbegin(), ratings.cend(), 1);
    return found == ratings.cend() ? -1 : int(found - ratings.cbegin());
}

} // namespace TRatedAnswers

TRatedAnswers::Columns TRatedAnswers::Columns::of(const QSqlRecord &record)
{
    Columns columns;
    // The column names count from 1, so index 0 stands for ANSWER_1 and RATING_1.
    for (int i = 0; i < Count; ++i) {
        columns.answers.at(size_t(i)) = record.indexOf(QStringLiteral("ANSWER_%1").arg(i + 1));
        columns.ratings.at(size_t(i)) = record.indexOf(QStringLiteral("RATING_%1").arg(i + 1));
    }
    return columns;
}
