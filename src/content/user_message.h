#pragma once

#include "database/records/data_record.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

// One recipient of a school message: the row of G_USER_MESSAGE that records when the user
// viewed the message (null until then). Keyed by the message and the user.
class TUserMessage : public TDataRecord
{
public:
    TUserMessage() = default;
    TUserMessage(int messageNum, int userNum, const QDateTime &viewedUtc = QDateTime());

    void bindValues(TSqlQuery &query, bool deleted) const override;
    QString keyString() const override;
    int recordKey2() const { return userNum; }
    int recordNum() const { return messageNum; }
    QString tableName() const override;
    // The viewed time in local time and the program's date-and-time format; empty while
    // the user has not viewed the message.
    QString viewedText() const;

    int messageNum = 0;
    int userNum = 0;
    QDateTime viewedUtc;
};
