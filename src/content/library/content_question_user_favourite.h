#pragma once

#include "database/records/data_record.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtSql/QSqlDatabase>

#include <optional>

// One favourite library question of a user (L_USER_QUESTION_FAVOURITE).
class TContentQuestionUserFavourite : public TDataRecord
{
public:
    TContentQuestionUserFavourite() = default;
    TContentQuestionUserFavourite(int userNum, int questionNum)
        : userNum(userNum)
        , questionNum(questionNum)
    {
    }

    void bindValues(TSqlQuery &query, bool keyOnly) const override;
    QString keyString() const override;
    QString tableName() const override;

    int userNum = 0;
    int questionNum = 0;
};

// A user's favourite questions in the order read.
class TContentQuestionUserFavouriteList : public QList<TContentQuestionUserFavourite>
{
public:
    // Appends the user's favourites (the list is not emptied first); with a question
    // number only that one, with application 1 or 2 only questions of that application.
    bool readDB(TTaskResult &result, const QSqlDatabase &database, int userNum,
                std::optional<int> questionNum = std::nullopt, std::optional<int> appNum = std::nullopt);
    QSet<int> questionNums() const;
};
