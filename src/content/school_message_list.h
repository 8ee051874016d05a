#pragma once

#include "content/school_message.h"
#include "core/int_text_list.h"
#include "database/records/data_record_list.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

class QSqlDatabase;

// School messages, owned by the list: either every visible message with its applications
// and recipients (the messages page), or the messages due to one user now, each with that
// user's recipient record only (sign-in pop-up and the student's message widget).
class TSchoolMessageList : public TDataRecordList<TSchoolMessage>
{
public:
    TSchoolMessageList()
        : TDataRecordList<TSchoolMessage>(true)
    {
    }

    // Every message that is not hidden, newest first, with its applications and recipients.
    // A failing statement gives false and keeps what was read so far.
    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    // The messages addressed to userNum that are due now and shown in application appNum
    // (any application when appNum is below 0), newest first. Hidden messages are kept,
    // marked hidden; the name and delivery fields are not read.
    bool readUser(TTaskResult &result, const QSqlDatabase &database, int userNum, int appNum);
    // The pop-up messages the user has not viewed yet, as one HTML text; empty when there
    // is none.
    QString toHtml() const;
    // Stamps the messages toHtml shows as viewed now.
    void markViewed();
    // Writes the changed messages in one transaction; true at once when nothing changed.
    bool saveDB(TTaskResult &result, const QSqlDatabase &database);

    TSchoolMessage *findMessage(int messageNum) const;
    // The first message other than messageNum, not marked deleted, with this name in any
    // letter case; -1 when there is none.
    int indexOfName(int messageNum, const QString &name) const;
    // (number, name) of each message in list order.
    TIntTextList values() const;

    // The current UTC time, unless one was set with setCurrentUtc.
    static QDateTime currentUtc();
    // Makes currentUtc return dateTime from now on, so that the delivery window can be
    // checked at any time; an invalid date-time goes back to the computer's clock.
    static void setCurrentUtc(const QDateTime &dateTime);
};
