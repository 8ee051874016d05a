#pragma once

#include "content/user_message_list.h"
#include "database/records/data_record.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class QSqlDatabase;

// A note from the school to chosen users: a name only teachers see, the title and text the
// recipients see, an optional delivery window, the applications it is shown in and one
// recipient record per user. Writing it writes its row, then its applications (when they
// changed), then its recipients.
class TSchoolMessage : public TDataRecord
{
public:
    enum DeliverTypeBits {
        dtWithinWindow = 1, // shown only from deliverStartUtc to deliverFinishUtc, both included
        dtGradedTest = 2    // made when a test was graded; read by nothing here
    };

    TSchoolMessage() = default;
    TSchoolMessage(const TSchoolMessage &) = delete;
    TSchoolMessage &operator=(const TSchoolMessage &) = delete;

    void bindValues(TSqlQuery &query, bool deleted) const override;
    // Empty when the message may be saved, else the text of the first rule it breaks.
    QString check() const;
    // The creation time in local time and the program's date-and-time format.
    QString createdText() const;
    QString keyString() const override;
    bool modified() const override;
    int recordNum() const { return messageNum; }
    QString tableName() const override;
    bool writeDB(TTaskResult &result, TSqlQuery &query) override;

    // The next free message number; -1 with the failure in result.
    static int getNewKey(TTaskResult &result, const QSqlDatabase &database);
    // The lengths the name and title editors allow, from the schema; 0 while it has none.
    static int nameMaxLength(const QSqlDatabase &database);
    static int titleMaxLength(const QSqlDatabase &database);

    bool applicationsChanged = true;
    int messageNum = 0;
    QString name;
    QString title;
    QString text; // plain text or HTML
    QDateTime createdUtc;
    QDateTime deliverStartUtc;
    QDateTime deliverFinishUtc;
    int deliverType = 0;
    bool hidden = false;
    bool showPopup = false;
    TUserMessageList recipients;
    QList<int> applications{1, 2}; // 1 Yarvela, 2 Zentoria

private:
    bool insertApplications(TTaskResult &result, TSqlQuery &query) const;

    // Lets undo actions of a transaction notice that the message no longer exists.
    std::shared_ptr<char> mLife = std::make_shared<char>();
};
