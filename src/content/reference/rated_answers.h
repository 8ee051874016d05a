#pragma once

#include "database/sql/sql_query.h"

#include <QtCore/QString>
#include <QtSql/QSqlRecord>

#include <array>

// The eight answers of a multiple-choice question (concepts, terms, symbols), each with a
// rating: 1 the correct answer, 2 to 4 ever less plausible ones, 0 not set. They are the
// columns ANSWER_1 .. ANSWER_8 and RATING_1 .. RATING_8 of their table.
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

// The indexes of the answer and rating columns in a result; -1 for a missing column.
struct Columns
{
    std::array<int, Count> answers{};
    std::array<int, Count> ratings{};

    static Columns of(const QSqlRecord &record);
};

// The current texts of the answers.
template<class Answers>
Texts texts(const Answers &answers)
{
    Texts result;
    for (int i = 0; i < Count; ++i)
        result.at(size_t(i)) = answers.at(size_t(i)).text();
    return result;
}

// The current text of the first answer at rating 1; empty when none.
template<class Answers>
QString correctText(const Answers &answers, const Ratings &ratings)
{
    const int index = correctIndex(ratings);
    return index < 0 ? QString() : answers.at(size_t(index)).text();
}

// The answers (UTF-8 sources, translated when asked) and ratings of the current row.
template<class Answers>
void read(const TSqlQuery &query, const Columns &columns, bool translate, Answers &answers, Ratings &ratings)
{
    for (int i = 0; i < Count; ++i) {
        answers.at(size_t(i)).setSourceUtf8(query.valueByteArrayAt(columns.answers.at(size_t(i))), translate);
        ratings.at(size_t(i)) = query.valueIntAt(columns.ratings.at(size_t(i)));
    }
}

// Binds ":ANSWER_n" (the source text) and ":RATING_n" for n from 1 to 8.
template<class Answers>
void bind(TSqlQuery &query, const Answers &answers, const Ratings &ratings)
{
    for (int i = 0; i < Count; ++i) {
        query.bindString(QStringLiteral(":ANSWER_%1").arg(i + 1), answers.at(size_t(i)).source());
        query.bindInt(QStringLiteral(":RATING_%1").arg(i + 1), ratings.at(size_t(i)));
    }
}

} // namespace TRatedAnswers
