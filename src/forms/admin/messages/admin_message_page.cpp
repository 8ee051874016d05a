/*
 * Fills the school messages page and moves it from one message to the next. The constructor loads
 * the classes and user rows, then reloadMessages reads the records and refreshMessages lists them;
 * the selection there leads to showMessage and showMessageUsers. In the other direction,
 * scrapeMessage takes the widgets into the record before another message, a class filter or a
 * re-read replaces them. shownMessageNum names the record the widgets are stored into.
 * showingMessage is on while code fills the widgets, so that their change signals are not taken
 * for the user's edits.
 */
#include "forms/admin/messages/admin_message_page.h"

#include "application/session/app_session.h"
#include "content/course/date_time_format.h"
#include "content/users/user_list.h"
#include "forms/admin/content_question/content_question_styles.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_registration.h"
#include "widget/forms/form_properties.h"
#include "widget/value/item_view_helpers.h"

#include "ui_admin_message_page.h"

#include <QtCore/QHash>
#include <QtCore/QTimer>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>

Q_LOGGING_CATEGORY(lcAdminMessagePage, "kd.admin.message_page")

namespace {

// A message that cannot be left gets the list selection back once the change is over.
constexpr int ReselectDelay = 10;

class TAdminMessagePageADMIN_SCHOOL_MESSAGES : public TAdminPageRegistration<TAdminMessagePage>
{
    using TAdminPageRegistration::TAdminPageRegistration;
};

// Built during static initialisation, so no call has to create it. QT_TRANSLATE_NOOP marks the
// title for translation but passes the literal on untranslated.
const TAdminMessagePageADMIN_SCHOOL_MESSAGES messagePageRegistration(ADMIN_SCHOOL_MESSAGES, QStringLiteral("messages"),
                                                                     QT_TRANSLATE_NOOP("TAdminPage", "Messages"));

void setItemEnabled(QTableWidgetItem *item, bool enabled)
{
    if (!item)
        return;
    const Qt::ItemFlags flags = item->flags();
    const Qt::ItemFlags wanted = enabled ? flags | Qt::ItemIsEnabled : flags & ~Qt::ItemIsEnabled;
    // A table item reports a change whenever its flags are set, so equal flags are not written
    // again.
    if (wanted != flags)
        item->setFlags(wanted);
}

} // namespace

TAdminMessagePage::TAdminMessagePage(int pageId, TAdminSession *session, QWidget *parent)
    : TAdminPage(pageId, session, parent)
    , ui(std::make_unique<Ui::AdminMessagePage>())
{
    // setupUi connects the on_ slots by name, so the filling below already calls them. The flag
    // stays on when the constructor returns early, and scrapeMessage then takes nothing from the
    // widgets.
    showingMessage = true;
    ui->setupUi(this);
    ui->owner->hide();
    ui->labelOwner->hide();
    ui->createdDate->clear();
    auto *usersMenu = new QMenu(this);
    usersMenu->addAction(ui->actionSelectAll);
    usersMenu->addAction(ui->actionSelectNone);
    ui->btnMiscSyllabus->setMenu(usersMenu);

    ui->dateFrom->setDisplayFormat(dateFormatWithDay());
    ui->dateTo->setDisplayFormat(dateFormatWithDay());
    ui->timeFrom->setDisplayFormat(timeFormatNoSeconds());
    ui->timeTo->setDisplayFormat(timeFormatNoSeconds());
    QHeaderView *header = ui->users->horizontalHeader();
    header->setSectionResizeMode(UserColumn, QHeaderView::Stretch);
    header->resizeSection(ViewedColumn, 100);
    addButtonImages(this);

    TAppSession *appSession = this->session();
    if (!appSession)
        return;
    const QSqlDatabase database = appSession->database();
    if (const int length = TSchoolMessage::nameMaxLength(database); length > 0)
        ui->messageName->setMaxLength(length);
    if (const int length = TSchoolMessage::titleMaxLength(database); length > 0)
        ui->messageTitle->setMaxLength(length);

    if (!appSession->reloadClasses(false)) {
        errorResult(tr("We couldn't read class details."), appSession->taskResult());
        return;
    }
    if (!appSession->reloadUsers(false, 0)) {
        errorResult(tr("We couldn't read user details."), appSession->taskResult());
        return;
    }

    // Value 0 means no filter: showMessageUsers tests classFilter <= 0 before it compares any
    // class.
    ui->classes->addValue(tr("All users"), 0);
    for (const TIntText &entry : appSession->classValues())
        ui->classes->addValue(entry.text, entry.value);
    ui->classes->setCurrentRow(0);

    const TIntTextList users = appSession->userValues({}, 0);
    ui->users->setUpdatesEnabled(false);
    ui->users->setRowCount(int(users.size()));
    for (int row = 0; row < users.size(); ++row) {
        ui->users->setCell(row, UserColumn, users.at(row).text, users.at(row).value, true, false);
        ui->users->setCell(row, ViewedColumn, QString(), 0);
    }
    ui->users->setUpdatesEnabled(true);

    showingMessage = false;
    connect(appSession, &TAppSession::messagesChanged, this, [this] { reloadMessages(0); });
    reloadMessages(0);
}

// Defined here because unique_ptr needs the complete Ui::AdminMessagePage to delete it, and the
// header only declares that class.
TAdminMessagePage::~TAdminMessagePage() = default;

TAppSession *TAdminMessagePage::session() const
{
    return qobject_cast<TAppSession *>(appSession());
}

int TAdminMessagePage::helpTabIndex() const
{
    return 0;
}

QString TAdminMessagePage::helpUrl() const
{
    return QStringLiteral("/main/messages.html");
}

void TAdminMessagePage::refreshPage()
{
    ui->retranslateUi(this);
}

bool TAdminMessagePage::scrapePage()
{
    return scrapeMessage();
}

// The savingMessage test stops the call that saveMessages causes through messagesChanged; without
// it the list would be replaced in the middle of a save. scrapeMessage returns true without saving
// when no message is shown, so saveMessages follows it for changes still waiting in the list.
void TAdminMessagePage::reloadMessages(int selectNum)
{
    if (selectNum <= 0)
        selectNum = ui->messages->currentValue();
    qCDebug(lcAdminMessagePage) << "reloadMessages" << selectNum << "saving" << savingMessage;
    // The shown message's edits are taken and stored first, as when it is left: the re-read
    // shows the message again, and what was typed would be lost.
    if (savingMessage || !scrapeMessage() || !saveMessages())
        return;
    TAppSession *appSession = session();
    if (!appSession)
        return;
    // Read aside: a failed read keeps the messages the widgets still show.
    TTaskResult result;
    TSchoolMessageList read;
    if (!read.readDB(result, appSession->database())) {
        errorResult(tr("Loading school messages."), result);
        return;
    }
    messageList.swap(read);
    // Only now: after a failed read the details on screen are still those of the message
    // shown, which must not be stored as another (a deleted message's neighbour).
    if (selectNum > 0)
        shownMessageNum = selectNum;
    refreshMessages(selectNum);
}

void TAdminMessagePage::refreshMessages(int selectNum)
{
    showingMessage = true;
    if (selectNum <= 0)
        selectNum = shownMessageNum;
    const int row = ui->messages->setValueList(messageList.values(), selectNum);
    // The flag must be off before selectRow, which reaches showMessage through
    // on_messages_itemSelectionChanged. Selecting a row that is already selected brings no signal,
    // so in that case the details are filled directly.
    showingMessage = false;
    if (row == ui->messages->currentRow())
        showMessage();
    else
        ui->messages->selectRow(row);
}

// When the signal arrives the list is already on the new entry, while shownMessageNum still names
// the one being left. scrapeMessage stores into that one, and showMessage then moves the number
// on, so the two must keep this order.
void TAdminMessagePage::on_messages_itemSelectionChanged()
{
    if (showingMessage)
        return;
    if (ui->messages->currentRow() < 0 || scrapeMessage()) {
        showMessage();
        return;
    }
    showingMessage = true;
    QTimer::singleShot(ReselectDelay, this, &TAdminMessagePage::reselectMessage);
}

// The selection model's reset() clears the selection without a signal. The flag is still on while
// the old entry is selected again, so showMessage does not run and the rejected input stays in the
// widgets to be corrected.
void TAdminMessagePage::reselectMessage()
{
    ui->messages->selectionModel()->reset();
    ui->messages->setCurrentValueOrFirst(shownMessageNum);
    showingMessage = false;
    resetHover(ui->messages);
}

void TAdminMessagePage::setWindowEnabled(bool enabled)
{
    for (QWidget *widget : {static_cast<QWidget *>(ui->dateFrom), static_cast<QWidget *>(ui->timeFrom),
                            static_cast<QWidget *>(ui->dateTo), static_cast<QWidget *>(ui->timeTo),
                            static_cast<QWidget *>(ui->labelAnd)})
        widget->setEnabled(enabled);
}

// A number without a record shows a default message with the details, filter and users disabled,
// so nothing of the previous message stays in the detail fields.
void TAdminMessagePage::showMessage()
{
    shownMessageNum = ui->messages->currentValue();
    showingMessage = true;
    const TSchoolMessage *found = messageList.findMessage(shownMessageNum);
    const TSchoolMessage empty;
    const TSchoolMessage *message = found ? found : &empty;
    qCDebug(lcAdminMessagePage) << "showMessage" << shownMessageNum << bool(found);
    const bool enabled = found != nullptr;
    ui->groupMessageDetails->setEnabled(enabled);
    ui->classes->setEnabled(enabled);
    ui->users->setEnabled(enabled);
    ui->actionSelectAll->setEnabled(enabled);
    ui->actionSelectNone->setEnabled(enabled);

    ui->messageName->setText(message->name);
    ui->messageTitle->setText(message->title);
    ui->messageText->setHtml(message->text, topicInstructionsStyle);
    shownTextHtml = ui->messageText->bodyHtml();
    const bool window = message->deliverType & TSchoolMessage::dtWithinWindow;
    ui->timeRange->setChecked(window);
    // Needed besides the check box's own signal, which comes only when the state changes: going
    // from one message without a window to another brings none.
    setWindowEnabled(window);
    // A message without a window shows the one a new message gets.
    const QDateTime today(TSchoolMessageList::currentUtc().toLocalTime().date(), QTime(0, 0));
    const QDateTime start =
        message->deliverStartUtc.isValid() ? message->deliverStartUtc.toLocalTime() : today;
    const QDateTime finish =
        message->deliverFinishUtc.isValid() ? message->deliverFinishUtc.toLocalTime() : today.addDays(7);
    ui->dateFrom->setDate(start.date());
    ui->timeFrom->setTime(start.time());
    ui->dateTo->setDate(finish.date());
    ui->timeTo->setTime(finish.time());
    // Read back from the edits and not from the record, because scrapeMessage compares with these
    // same edits. For a message without times, the untouched defaults then compare equal.
    shownStartUtc = QDateTime(ui->dateFrom->date(), ui->timeFrom->time()).toUTC();
    shownFinishUtc = QDateTime(ui->dateTo->date(), ui->timeTo->time()).toUTC();
    ui->showPopup->setChecked(message->showPopup);
    ui->createdDate->setText(message->createdText());
    ui->showYarvela->setChecked(message->applications.contains(1));
    ui->showZentoria->setChecked(message->applications.contains(2));

    showMessageUsers(found);
    ui->btnDeleteMessage->setEnabled(!messageList.isEmpty());
    showingMessage = false;
}

// Rows outside the filter are hidden and then skipped, so their check marks may still belong to an
// earlier message. Code that reads the marks must pass over hidden rows.
void TAdminMessagePage::showMessageUsers(const TSchoolMessage *message)
{
    const TAppSession *appSession = session();
    if (!message || !appSession)
        return;
    const int classFilter = ui->classes->currentValue();
    // One lookup a row: the session's users and the message's recipients by user number.
    QHash<int, const TUser *> users;
    users.reserve(appSession->users().size());
    for (const TUserPtr &user : appSession->users())
        users.insert(user->userNum, user.get());
    QHash<int, const TUserMessage *> recipients;
    recipients.reserve(message->recipients.size());
    for (const TUserMessage *recipient : message->recipients)
        recipients.insert(recipient->userNum, recipient);

    ui->users->setUpdatesEnabled(false);
    for (int row = 0; row < ui->users->rowCount(); ++row) {
        QTableWidgetItem *userCell = ui->users->item(row, UserColumn);
        QTableWidgetItem *viewedCell = ui->users->item(row, ViewedColumn);
        const int userNum = ui->users->itemValue(userCell);
        const TUser *user = users.value(userNum);
        // Either classNum or the classes list is enough: with filter 4, a user with classNum 2 and
        // classes 3 and 4 is shown.
        const bool shown
            = user && (classFilter <= 0 || user->classNum == classFilter || user->classes.contains(classFilter));
        ui->users->setRowHidden(row, !shown);
        if (!shown)
            continue;
        const TUserMessage *recipient = recipients.value(userNum);
        userCell->setCheckState(recipient ? Qt::Checked : Qt::Unchecked);
        const bool viewed = recipient && recipient->viewedUtc.isValid();
        // Once the message is viewed, the disabled cell keeps this recipient out of reach of
        // Select None and of scrapeMessage.
        setItemEnabled(userCell, !viewed);
        setItemEnabled(viewedCell, !viewed);
        if (viewedCell)
            viewedCell->setText(viewed ? recipient->viewedText() : QString());
    }
    ui->users->setUpdatesEnabled(true);
}

// Changes check marks alone; the recipients follow when scrapeMessage next reads the visible rows.
void TAdminMessagePage::checkVisibleUsers(bool checked)
{
    if (!ui->users->isEnabled())
        return;
    for (int row = 0; row < ui->users->rowCount(); ++row) {
        QTableWidgetItem *userCell = ui->users->item(row, UserColumn);
        if (ui->users->isRowHidden(row) || !userCell || !(userCell->flags() & Qt::ItemIsEnabled))
            continue;
        userCell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

void TAdminMessagePage::on_actionSelectAll_triggered()
{
    checkVisibleUsers(true);
}

void TAdminMessagePage::on_actionSelectNone_triggered()
{
    checkVisibleUsers(false);
}

void TAdminMessagePage::on_messageName_textChanged(const QString &text)
{
    if (showingMessage || shownMessageNum <= 0)
        return;
    ui->messages->replaceValueName(shownMessageNum, text);
}

// The marks made under the old filter are scraped first, because showMessageUsers sets the visible
// rows again from the record and would lose them.
void TAdminMessagePage::on_classes_itemSelectionChanged()
{
    if (showingMessage || shownMessageNum <= 0)
        return;
    if (scrapeMessage())
        showMessageUsers(messageList.findMessage(shownMessageNum));
}

// Needs no showingMessage test, as it stores nothing; scrapeMessage reads the check box itself.
void TAdminMessagePage::on_timeRange_stateChanged(int state)
{
    setWindowEnabled(state == Qt::Checked);
}
