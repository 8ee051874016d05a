#include "content/library/content_question_user_override.h"

#include "database/sql/sql_query.h"

#include <QtCore/QStringMatcher>

void TContentQuestionUserOverride::bindValues(TSqlQuery &query, bool keyOnly) const
{
    query.bindInt(QStringLiteral(":QUESTION_NUM"), questionNum);
    if (!keyOnly)
        query.bindString(QStringLiteral(":USER_TAGS"), userTags);
}

TDataRecord::FieldFilter TContentQuestionUserOverride::extraInsertColumns() const
{
    static const FieldFilter filter{ffOnlyFields, {QStringLiteral("QUESTION_NUM"), QStringLiteral("USER_TAGS")}};
    return filter;
}

bool TContentQuestionUserOverride::isUpdateOrInsert() const
{
    return true;
}

QString TContentQuestionUserOverride::keyString() const
{
    return QString::number(questionNum);
}

QString TContentQuestionUserOverride::tableName() const
{
    return QStringLiteral("C_CONTENT_QUESTION");
}

bool TContentQuestionUserOverride::containsText(const QStringMatcher &matcher) const
{
    return matcher.indexIn(userTags) >= 0;
}
