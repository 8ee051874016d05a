#include "content/library/content_question_user_favourite.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"

void TContentQuestionUserFavourite::bindValues(TSqlQuery &query, bool) const
{
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    query.bindInt(QStringLiteral(":QUESTION_NUM"), questionNum);
}

QString TContentQuestionUserFavourite::keyString() const
{
    return QStringLiteral("%1,%2").arg(userNum).arg(questionNum);
}

QString TContentQuestionUserFavourite::tableName() const
{
    return QStringLiteral("L_USER_QUESTION_FAVOURITE");
}

bool TContentQuestionUserFavouriteList::readDB(TTaskResult &result, const QSqlDatabase &database, int userNum,
                                               std::optional<int> questionNum, std::optional<int> appNum)
{
    QString sql = QStringLiteral("SELECT USER_NUM, UQF.QUESTION_NUM FROM L_USER_QUESTION_FAVOURITE UQF "
                                 "WHERE USER_NUM = :USER_NUM");
    if (questionNum)
        sql += QStringLiteral(" AND UQF.QUESTION_NUM = :QUESTION_NUM");
    const bool byApplication = appNum && (*appNum == 1 || *appNum == 2);
    if (byApplication)
        sql += QStringLiteral(" AND EXISTS (select 1 from c_content_question cq where cq.question_num = "
                              "uqf.question_num and cq.app_num = :APP_NUM)");
    sql += QStringLiteral(" ORDER BY 1, 2");
    TSqlQuery query(database);
    if (!query.prepare(result, sql))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    if (questionNum)
        query.bindInt(QStringLiteral(":QUESTION_NUM"), *questionNum);
    if (byApplication)
        query.bindInt(QStringLiteral(":APP_NUM"), *appNum);
    if (!query.exec(result))
        return false;
    while (query.next())
        append(TContentQuestionUserFavourite(query.valueIntAt(0), query.valueIntAt(1)));
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), sql, 0);
        return false;
    }
    return true;
}

QSet<int> TContentQuestionUserFavouriteList::questionNums() const
{
    QSet<int> numbers;
    numbers.reserve(size());
    for (const TContentQuestionUserFavourite &favourite : *this)
        numbers.insert(favourite.questionNum);
    return numbers;
}
