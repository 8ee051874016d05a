/*
 * Takes the shown message from the widgets into its record, checks it and writes the list to the
 * database; New and Delete build on the same path. scrapeMessage edits the record in memory and
 * ends in saveMessages, which writes when some record is modified and then emits messagesChanged.
 * Delete marks the record and calls saveMessages directly, so input that fails the checks does not
 * block that write. Records carry their own inserted, modified and deleted marks, which tell
 * saveMessages whether there is work.
 */
#include "forms/admin/messages/admin_message_page.h"

#include "application/session/app_session.h"
#include "content/users/user_access.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include "ui_admin_message_page.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>

#include <algorithm>

namespace {

constexpr int YarvelaApp = 1;
constexpr int ZentoriaApp = 2;

// Marks the record only on a real difference. Marking it regardless would make leaving an
// untouched message write to the database and notify the listeners.
template<class T>
void setIfDifferent(TDataRecord &record, T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    record.setModified();
}

// A date and a time of the edits, read in local time, as UTC.
QDateTime utcOf(const QDate &date, const QTime &time)
{
    return QDateTime(date, time).toUTC();
}

} // namespace

// Returns true when there is nothing to take, so callers may go on. The record is changed before
// the checks run: after a failed check it holds the new values in memory, and only the write is
// withheld.
bool TAdminMessagePage::scrapeMessage()
{
    if (shownMessageNum < 1 || showingMessage)
        return true;
    TSchoolMessage *message = messageList.findMessage(shownMessageNum);
    if (!message)
        return true;
    setIfDifferent(*message, message->name, ui->messageName->text());
    setIfDifferent(*message, message->title, ui->messageTitle->text());
    if (const QString html = ui->messageText->bodyHtml(); html != shownTextHtml) {
        setIfDifferent(*message, message->text, html);
        shownTextHtml = html;
    }
    const int window = ui->timeRange->isChecked() ? int(TSchoolMessage::dtWithinWindow) : 0;
    setIfDifferent(*message, message->deliverType, (message->deliverType & ~int(TSchoolMessage::dtWithinWindow)) | window);
    // The edits' times are stored when they changed, or when the window is used and the
    // message has none yet.
    const auto storeTime = [&](QDateTime &stored, QDateTime &shown, const QDateTime &edited) {
        // Example: a message without times shows today to seven days later. Left alone with the
        // box clear, edited equals shown and nothing is stored; with the box ticked, the invalid
        // stored time lets the same defaults through.
        if (edited == shown && (stored.isValid() || !window))
            return;
        shown = edited;
        if (edited != stored) {
            stored = edited;
            message->setModified();
        }
    };
    storeTime(message->deliverStartUtc, shownStartUtc, utcOf(ui->dateFrom->date(), ui->timeFrom->time()));
    storeTime(message->deliverFinishUtc, shownFinishUtc, utcOf(ui->dateTo->date(), ui->timeTo->time()));
    setIfDifferent(*message, message->showPopup, ui->showPopup->isChecked());
    const bool yarvela = ui->showYarvela->isChecked();
    const bool zentoria = ui->showZentoria->isChecked();
    // The list is rebuilt when either box differs: with 1 stored and both boxes ticked, it becomes
    // 1 and 2.
    if (yarvela != message->applications.contains(YarvelaApp) || zentoria != message->applications.contains(ZentoriaApp)) {
        message->applications.clear();
        if (yarvela)
            message->applications.append(YarvelaApp);
        if (zentoria)
            message->applications.append(ZentoriaApp);
        message->applicationsChanged = true;
    }

    QHash<int, TUserMessage *> recipients;
    recipients.reserve(message->recipients.size());
    for (TUserMessage *recipient : message->recipients)
        recipients.insert(recipient->userNum, recipient);
    for (int row = 0; row < ui->users->rowCount(); ++row) {
        const QTableWidgetItem *cell = ui->users->item(row, UserColumn);
        // Hidden rows may carry marks of another message, and disabled rows belong to recipients
        // who have viewed this one; neither may change the recipients.
        if (!cell || ui->users->isRowHidden(row) || !(cell->flags() & Qt::ItemIsEnabled))
            continue;
        const int userNum = ui->users->itemValue(cell);
        const bool checked = cell->checkState() == Qt::Checked;
        if (TUserMessage *recipient = recipients.value(userNum)) {
            // Equal values mean a mismatch: not deleted and unchecked gets deleted, deleted and
            // checked is restored.
            if (recipient->deletedFlag() == checked)
                recipient->setDeleted(!checked);
        } else if (checked) {
            auto *added = new TUserMessage(message->messageNum, userNum);
            added->setInserted();
            message->recipients.append(added);
        }
    }

    QString error = message->check();
    if (error.isEmpty() && messageList.indexOfName(message->messageNum, message->name) >= 0)
        error = QStringLiteral("You cannot have two messages with the same Name");
    if (!error.isEmpty()) {
        warning(error);
        ui->messageText->setFocus();
        return false;
    }
    return saveMessages();
}

bool TAdminMessagePage::saveMessages()
{
    // Comes before the session and access tests, so a user without write access can still leave
    // unchanged messages.
    if (std::none_of(messageList.cbegin(), messageList.cend(),
                     [](const TSchoolMessage *message) { return message->modified(); }))
        return true;
    TAppSession *appSession = session();
    if (!appSession)
        return false;
    // Changes need the access of an assistant, checked again before every write.
    TTaskResult result;
    if (!appSession->userHasAccess(TUserAccessLevel::Assistant)) {
        result.setError(tr("Changing messages needs the access of an assistant."), TErrorTypeNS::etUnauthorized);
        errorResult(tr("We couldn't save message details."), result);
        return false;
    }
    {
        // The block ends the transaction object before messagesChanged is emitted, so listeners
        // that re-read the database do so after the commit.
        TSqlTransaction transaction(appSession->database());
        TSqlQuery query(appSession->database());
        if (!messageList.writeDB(result, query)) {
            errorResult(tr("We couldn't save message details."), result);
            return false;
        }
        if (!transaction.commit(result)) {
            errorResult(tr("We couldn't commit message details."), result);
            return false;
        }
    }
    // This page listens to the signal too; the flag makes its own reloadMessages return at once.
    savingMessage = true;
    Q_EMIT appSession->messagesChanged();
    savingMessage = false;
    return true;
}

void TAdminMessagePage::on_btnNewMessage_clicked()
{
    if (!scrapeMessage())
        return;
    TAppSession *appSession = session();
    if (!appSession)
        return;
    TTaskResult result;
    const int messageNum = TSchoolMessage::getNewKey(result, appSession->database());
    if (messageNum <= 0) {
        errorResult(tr("Unable to get new message number."), result);
        return;
    }
    auto *message = new TSchoolMessage;
    message->setInserted();
    message->messageNum = messageNum;
    const QDateTime now = TSchoolMessageList::currentUtc();
    message->createdUtc = now;
    // The seven days are added in local time, before the conversion, so the window also ends at
    // local midnight when the clocks change in between.
    const QDateTime start(now.toLocalTime().date(), QTime(0, 0));
    message->deliverStartUtc = start.toUTC();
    message->deliverFinishUtc = start.addDays(7).toUTC();
    messageList.append(message);
    refreshMessages(messageNum);
    ui->messageName->selectAll();
    ui->messageName->setFocus();
}

void TAdminMessagePage::on_btnDeleteMessage_clicked()
{
    if (shownMessageNum <= 0)
        return;
    TSchoolMessage *message = messageList.findMessage(shownMessageNum);
    if (!message)
        return;
    if (!askYesNo(tr("Are you sure you wish to delete message \"%1\"?").arg(message->name), QMessageBox::No))
        return;
    // Found while the list still holds the entry, since its neighbour cannot be worked out after
    // the reload.
    const int next = ui->messages->valueAfterRemoval(shownMessageNum);
    message->setDeleted();
    // A refused or failed deletion leaves the message as it was, so it can still be left.
    if (!saveMessages()) {
        if (TSchoolMessage *kept = messageList.findMessage(shownMessageNum))
            kept->setDeleted(false);
        return;
    }
    reloadMessages(next);
}
