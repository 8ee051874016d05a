/*
 * Stores a school message together with the applications it is meant for and its recipients. The
 * message row goes first, through the base record's writeDB and bindValues, then the application
 * rows if they changed, then the recipients, and a failure at any step stops the rest. Changes in
 * all three parts count towards modified. The remaining methods check the input and supply texts,
 * new keys and column lengths.
 */
#include "content/school_message.h"

#include "content/course/date_time_format.h"
#include "core/task_result.h"
#include "database/records/record_list_undo.h"
#include "database/records/reference_columns.h"
#include "database/sql/sql_query.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>

#include <algorithm>
#include <atomic>

namespace {

const QString messageTable = QStringLiteral("G_SCHOOL_MESSAGE");

// Shared by all messages, so a column length found once can serve later calls; atomic so that
// concurrent calls do not race on the value.
std::atomic<int> sNameMaxLength{0};
std::atomic<int> sTitleMaxLength{0};

} // namespace

// A deletion is given the key alone. Otherwise the times are converted to UTC on the way, whatever
// time zone the fields carry.
void TSchoolMessage::bindValues(TSqlQuery &query, bool deleted) const
{
    query.bindInt(QStringLiteral(":MESSAGE_NUM"), messageNum);
    if (deleted)
        return;
    query.bindString(QStringLiteral(":MESSAGE_NAME"), name);
    query.bindString(QStringLiteral(":MESSAGE_TITLE"), title);
    query.bindString(QStringLiteral(":MESSAGE_TEXT"), text);
    query.bindDateTime(QStringLiteral(":MESSAGE_CREATED_UTC"), createdUtc.toUTC());
    query.bindDateTime(QStringLiteral(":DELIVER_START_UTC"), deliverStartUtc.toUTC());
    query.bindDateTime(QStringLiteral(":DELIVER_FINISH_UTC"), deliverFinishUtc.toUTC());
    query.bindInt(QStringLiteral(":DELIVER_TYPE"), deliverType);
    query.bindBool(QStringLiteral(":HIDDEN"), hidden);
    query.bindBool(QStringLiteral(":SHOW_POPUP"), showPopup);
}

// Returns the first problem found, or an empty string when there is none. Names and texts of
// spaces alone count as empty.
QString TSchoolMessage::check() const
{
    if (name.trimmed().isEmpty() || text.trimmed().isEmpty())
        return QCoreApplication::translate("TClass", "Each message must have a name and some text!");
    // The times matter only when the window bit is set in deliverType, which may carry other bits
    // as well. Equal start and finish times pass.
    if ((deliverType & dtWithinWindow) && deliverFinishUtc < deliverStartUtc)
        return QCoreApplication::translate("TClass", "The display finish time must be after the start time.");
    if (applications.isEmpty())
        return QCoreApplication::translate("TClass", "The message must be enabled for at least one application.");
    return QString();
}

// Shows the time in the user's zone and locale; a message without a valid creation time gives an
// empty text.
QString TSchoolMessage::createdText() const
{
    if (!createdUtc.isValid())
        return QString();
    return QLocale().toString(createdUtc.toLocalTime(), dateTimeFormat());
}

QString TSchoolMessage::keyString() const
{
    return QString::number(messageNum);
}

// The application list and the recipients lie outside the message's own row, so a change to either
// has to be counted here or it would go unnoticed.
bool TSchoolMessage::modified() const
{
    return applicationsChanged || TDataRecord::modified()
        || std::any_of(recipients.cbegin(), recipients.cend(),
                       [](const TUserMessage *recipient) { return recipient->modified(); });
}

QString TSchoolMessage::tableName() const
{
    return messageTable;
}

bool TSchoolMessage::writeDB(TTaskResult &result, TSqlQuery &query)
{
    // Both flags are read before the base class writes, so the choices below rest on the state the
    // message came in with.
    const bool deleted = deletedFlag();
    const bool inserted = insertedFlag();
    if (!TDataRecord::writeDB(result, query))
        return false;
    // The database removes the application and recipient rows of a deleted message, so
    // writing them now could only fail or leave rows without their message.
    if (deleted)
        return true;
    if (applicationsChanged) {
        // A new message has no application rows to replace: they are only added, which
        // the sender of a graded test's notice may do where removing rows needs more.
        const bool written = inserted ? insertApplications(result, query)
                                      : query.intListReplace(result, QStringLiteral("G_SCHOOL_MESSAGE_APP"),
                                                             QStringLiteral("MESSAGE_NUM"), messageNum,
                                                             QStringLiteral("APP_NUM"), applications);
        if (!written)
            return false;
        // Cleared only once the rows are written, and set again should the transaction
        // roll back, so that a retry writes them.
        applicationsChanged = false;
        // The action may run after the message is gone, so it holds a weak reference to mLife and
        // touches the message only while that is alive.
        TRecordListUndo::addUndoAction(query, [life = std::weak_ptr<char>(mLife), this] {
            if (!life.expired())
                applicationsChanged = true;
        });
    }
    // Comes last, so that the message row is already in place when the recipients are written.
    return recipients.writeDB(result, query);
}

// Prepares one statement and runs it once for each application: the message number stays bound and
// only :v2 changes. An empty list succeeds without touching the query.
bool TSchoolMessage::insertApplications(TTaskResult &result, TSqlQuery &query) const
{
    if (applications.isEmpty())
        return true;
    if (!query.prepare(result, QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE_APP (MESSAGE_NUM, APP_NUM)\nVALUES (:v1, :v2)")))
        return false;
    query.bindValue(QStringLiteral(":v1"), messageNum);
    for (const int appNum : applications) {
        query.bindValue(QStringLiteral(":v2"), appNum);
        if (!query.exec(result))
            return false;
    }
    return true;
}

// Takes the next key from the message table itself, through a query of its own, so no statement of
// the caller is disturbed.
int TSchoolMessage::getNewKey(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    return query.nextTableKey(result, messageTable);
}

// Passes its own cache variable, as titleMaxLength does; sharing one between the two columns would
// mix up their lengths.
int TSchoolMessage::nameMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::cachedFieldLength(sNameMaxLength, database, messageTable, QStringLiteral("MESSAGE_NAME"),
                                                true);
}

int TSchoolMessage::titleMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::cachedFieldLength(sTitleMaxLength, database, messageTable,
                                                QStringLiteral("MESSAGE_TITLE"), true);
}
