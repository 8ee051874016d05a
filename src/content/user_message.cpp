/*
 * Binds a recipient row to named SQL parameters and formats its key and viewed time, which is
 * bound in UTC but shown in local time.
 */
#include "content/user_message.h"

#include "content/course/date_time_format.h"
#include "database/sql/sql_query.h"

#include <QtCore/QLocale>

TUserMessage::TUserMessage(int messageNum, int userNum, const QDateTime &viewedUtc)
    : messageNum(messageNum)
    , userNum(userNum)
    , viewedUtc(viewedUtc)
{
}

void TUserMessage::bindValues(TSqlQuery &query, bool deleted) const
{
    query.bindInt(QStringLiteral(":MESSAGE_NUM"), messageNum);
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    // A delete binds only the two key numbers.
    if (deleted)
        return;
    query.bindDateTime(QStringLiteral(":MESSAGE_VIEWED_UTC"), viewedUtc.toUTC());
}

QString TUserMessage::keyString() const
{
    // The user comes first, unlike in the constructor: message 12 for user 7 gives "7,12".
    return QStringLiteral("%1,%2").arg(userNum).arg(messageNum);
}

QString TUserMessage::tableName() const
{
    return QStringLiteral("G_USER_MESSAGE");
}

QString TUserMessage::viewedText() const
{
    if (!viewedUtc.isValid())
        return QString();
    return QLocale().toString(viewedUtc.toLocalTime(), dateTimeFormat());
}
