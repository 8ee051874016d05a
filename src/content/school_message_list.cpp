/*
 * Loads school messages in two shapes and writes changes back. readDB fills the list with whole
 * messages from three queries joined in memory, while readUser fills it with the messages due to
 * one user from a single joined query. For the pop-up the order is readUser, toHtml, markViewed,
 * saveDB: toHtml and markViewed pick messages by the same test, so once marked, a message no
 * longer appears in the HTML. The delivery window and the viewed stamps share one clock, which
 * setCurrentUtc can replace for the whole program.
 */
#include "content/school_message_list.h"

#include "core/task_result.h"
#include "core/text/html_helpers.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QHash>
#include <QtSql/QSqlRecord>

#include <algorithm>

namespace {

QDateTime &injectedNow()
{
    // Starts as a null QDateTime, which is invalid, so currentUtc uses the computer's clock until
    // a valid time is set.
    static QDateTime dateTime;
    return dateTime;
}

bool fetchFailed(TTaskResult &result, const TSqlQuery &query, const QString &sql)
{
    // next() returns false both at the end of the rows and on an error, so each read loop is
    // followed by this check; without it a broken fetch would pass for a shorter result.
    if (!query.hasError())
        return false;
    result.setDatabaseError(query.lastError().text(), sql, 0);
    return true;
}

// The message whose pop-up the user has not seen yet: read for one user, it holds that
// user's recipient record first.
bool popupNotViewed(const TSchoolMessage *message)
{
    // An empty recipient list is ruled out before first(), which must not be called on an empty
    // list. After readDB the first recipient is merely the one with the lowest user number, so the
    // answer is about a particular user only after readUser.
    return message->showPopup && !message->recipients.isEmpty() && message->recipients.first()->viewedUtc.isNull();
}

} // namespace

QDateTime TSchoolMessageList::currentUtc()
{
    const QDateTime &now = injectedNow();
    // A set time may be in any time zone; toUTC keeps the result comparable with the stored UTC
    // columns.
    return now.isValid() ? now.toUTC() : QDateTime::currentDateTimeUtc();
}

void TSchoolMessageList::setCurrentUtc(const QDateTime &dateTime)
{
    injectedNow() = dateTime;
}

// Messages, applications and recipients are read by separate queries, since one join would
// multiply the rows: 2 applications and 3 recipients would give 6 rows for one message.
bool TSchoolMessageList::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    clear();
    TSqlQuery query(database);
    QString sql = QStringLiteral("select * from G_SCHOOL_MESSAGE where HIDDEN = 0 order by MESSAGE_CREATED_UTC desc");
    if (!query.exec(result, sql))
        return false;
    // With "select *" the column order is the table's, so positions are looked up by name, once
    // before the loop rather than for each row.
    const QSqlRecord columns = query.record();
    const int number = columns.indexOf(QStringLiteral("MESSAGE_NUM"));
    const int name = columns.indexOf(QStringLiteral("MESSAGE_NAME"));
    const int title = columns.indexOf(QStringLiteral("MESSAGE_TITLE"));
    const int text = columns.indexOf(QStringLiteral("MESSAGE_TEXT"));
    const int created = columns.indexOf(QStringLiteral("MESSAGE_CREATED_UTC"));
    const int start = columns.indexOf(QStringLiteral("DELIVER_START_UTC"));
    const int finish = columns.indexOf(QStringLiteral("DELIVER_FINISH_UTC"));
    const int deliverType = columns.indexOf(QStringLiteral("DELIVER_TYPE"));
    const int showPopup = columns.indexOf(QStringLiteral("SHOW_POPUP"));
    // Points at the messages the list owns, so that the two later queries can find the parent of a
    // row without scanning the list.
    QHash<int, TSchoolMessage *> byNumber;
    while (query.next()) {
        auto *message = new TSchoolMessage;
        message->messageNum = query.valueIntAt(number);
        message->name = query.valueStringAt(name);
        message->title = query.valueStringAt(title);
        message->text = query.valueStringAt(text);
        message->createdUtc = query.valueDateTimeUtcAt(created);
        message->deliverStartUtc = query.valueDateTimeUtcAt(start);
        message->deliverFinishUtc = query.valueDateTimeUtcAt(finish);
        message->deliverType = query.valueIntAt(deliverType);
        message->showPopup = query.valueBoolAt(showPopup);
        // A new message starts with applications 1 and 2. Without clearing, a stored row for
        // application 1 would give 1, 2, 1.
        message->applications.clear();
        // The flag starts as true, for new messages; here the applications match the database, so
        // they need no writing.
        message->applicationsChanged = false;
        append(message);
        byNumber.insert(message->messageNum, message);
    }
    if (fetchFailed(result, query, sql))
        return false;

    // Rows of hidden or missing messages find no message and are skipped.
    sql = QStringLiteral("select MESSAGE_NUM, APP_NUM from G_SCHOOL_MESSAGE_APP order by MESSAGE_NUM, APP_NUM");
    if (!query.exec(result, sql))
        return false;
    while (query.next()) {
        if (TSchoolMessage *message = byNumber.value(query.valueIntAt(0)))
            message->applications.append(query.valueIntAt(1));
    }
    if (fetchFailed(result, query, sql))
        return false;

    sql = QStringLiteral("select MESSAGE_NUM, USER_NUM, MESSAGE_VIEWED_UTC from G_USER_MESSAGE "
                         "order by MESSAGE_NUM, USER_NUM");
    if (!query.exec(result, sql))
        return false;
    while (query.next()) {
        const int messageNum = query.valueIntAt(0);
        if (TSchoolMessage *message = byNumber.value(messageNum))
            message->recipients.append(
                new TUserMessage(messageNum, query.valueIntAt(1), query.valueDateTimeUtcAt(2)));
    }
    if (fetchFailed(result, query, sql))
        return false;
    return true;
}

bool TSchoolMessageList::readUser(TTaskResult &result, const QSqlDatabase &database, int userNum, int appNum)
{
    clear();
    // Only a negative appNum drops the filter; 0 is compared like any other number.
    const QString appFilter = appNum >= 0 ? QStringLiteral(" and ma.app_num = %1").arg(appNum) : QString();
    // Bit 1 of DELIVER_TYPE turns the window on: type 2 is due at any time, type 3 only between
    // the two dates. With the bit set and a date null, the comparison is not true and the row is
    // left out. The inner join on applications gives one row per application and drops messages
    // that have none.
    const QString sql =
        QStringLiteral(
            "select m.MESSAGE_NUM, m.MESSAGE_TITLE, m.MESSAGE_TEXT, m.SHOW_POPUP, m.MESSAGE_CREATED_UTC, "
            "um.MESSAGE_VIEWED_UTC, ma.APP_NUM, m.HIDDEN from G_SCHOOL_MESSAGE m "
            "inner join G_USER_MESSAGE um on (um.MESSAGE_NUM = m.MESSAGE_NUM and um.USER_NUM = :user_num) "
            "inner join G_SCHOOL_MESSAGE_APP ma on (ma.MESSAGE_NUM = m.MESSAGE_NUM) "
            "where (bin_and(m.DELIVER_TYPE, 1) = 0 "
            "or cast(:time_now as timestamp) between m.DELIVER_START_UTC and m.DELIVER_FINISH_UTC)%1 "
            "order by m.MESSAGE_CREATED_UTC desc, m.MESSAGE_NUM")
            .arg(appFilter);
    TSqlQuery query(database);
    if (!query.prepare(result, sql))
        return false;
    query.bindInt(QStringLiteral(":user_num"), userNum);
    query.bindDateTime(QStringLiteral(":time_now"), currentUtc());
    if (!query.exec(result))
        return false;
    TSchoolMessage *message = nullptr;
    while (query.next()) {
        const int messageNum = query.valueIntAt(0);
        // Rows of one message follow each other because MESSAGE_NUM breaks ties in the creation
        // time, so the last message usually fits and the list is searched only when the number
        // changes.
        if (!message || message->messageNum != messageNum)
            message = findMessage(messageNum);
        if (!message) {
            message = new TSchoolMessage;
            message->messageNum = messageNum;
            message->title = query.valueStringAt(1);
            message->text = query.valueStringAt(2);
            message->showPopup = query.valueBoolAt(3);
            message->createdUtc = query.valueDateTimeUtcAt(4);
            message->hidden = query.valueBoolAt(7);
            message->applications.clear();
            message->applicationsChanged = false;
            // Added only when the message is first met. A message shown in two applications comes
            // as two rows, and adding this on each would repeat the recipient.
            message->recipients.append(new TUserMessage(messageNum, userNum, query.valueDateTimeUtcAt(5)));
            append(message);
        }
        // Runs for the first row too, so the new message also gets its application.
        message->applications.append(query.valueIntAt(6));
    }
    return !fetchFailed(result, query, sql);
}

QString TSchoolMessageList::toHtml() const
{
    QString html;
    for (const TSchoolMessage *message : *this) {
        if (!popupNotViewed(message))
            continue;
        // The break goes between messages only, not before the first.
        if (!html.isEmpty())
            html += QLatin1String("<br/>");
        if (!message->title.isEmpty())
            html += QLatin1String("<h2>") + plainTextToHtml(message->title) + QLatin1String("</h2>");
        html += QLatin1String("<p>") + message->text + QLatin1String("</p>");
    }
    return html;
}

void TSchoolMessageList::markViewed()
{
    // Taken once, so that all messages shown together get the same viewed time.
    const QDateTime now = currentUtc();
    for (TSchoolMessage *message : std::as_const(*this)) {
        if (!popupNotViewed(message))
            continue;
        TUserMessage *recipient = message->recipients.first();
        recipient->viewedUtc = now;
        // viewedUtc is a plain field, so assigning it does not flag the record as changed; this
        // call does.
        recipient->setModified();
    }
}

bool TSchoolMessageList::saveDB(TTaskResult &result, const QSqlDatabase &database)
{
    // Also true for an empty list, so no transaction is opened when there is nothing to write.
    if (std::none_of(cbegin(), cend(), [](const TSchoolMessage *message) { return message->modified(); }))
        return true;
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    // A failed write returns before the commit, so a partly written list is never committed.
    if (!writeDB(result, query))
        return false;
    return transaction.commit(result);
}

TSchoolMessage *TSchoolMessageList::findMessage(int messageNum) const
{
    return findByNum(messageNum);
}

int TSchoolMessageList::indexOfName(int messageNum, const QString &name) const
{
    for (qsizetype i = 0; i < size(); ++i) {
        const TSchoolMessage *message = at(i);
        // Skipping messageNum lets a message keep its own name when edited, and a name held only
        // by a message marked deleted can be used again.
        if (message->messageNum != messageNum && !message->deletedFlag()
            && message->name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

TIntTextList TSchoolMessageList::values() const
{
    TIntTextList list(static_cast<int>(size()));
    for (const TSchoolMessage *message : *this)
        list.add(message->messageNum, message->name);
    return list;
}
