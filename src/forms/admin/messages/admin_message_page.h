#pragma once

#include "content/school_message_list.h"
#include "widget/admin/admin_page.h"

#include <QtCore/QDateTime>
#include <QtCore/QLoggingCategory>
#include <QtCore/QString>

#include <memory>

class TAdminSession;
class TAppSession;

Q_DECLARE_LOGGING_CATEGORY(lcAdminMessagePage)

namespace Ui {
class AdminMessagePage;
}

// The school messages page: the school's visible messages, newest first, beside the
// details of the one shown, its addressed users (filtered by class) and its delivery
// window. The shown message is stored when the user leaves it (another message, New, a
// class filter change or the page itself); a message that fails its checks cannot be left
// and the list selection goes back to it. Every successful save tells the session that
// the messages changed, so the student home page refreshes. Changes need the access of
// an assistant.
class TAdminMessagePage : public TAdminPage
{
    Q_OBJECT

public:
    TAdminMessagePage(int pageId, TAdminSession *session, QWidget *parent);
    ~TAdminMessagePage() override;

    int helpTabIndex() const override;
    QString helpUrl() const override;
    void refreshPage() override;
    bool scrapePage() override;

    // The widgets into the shown message, checked, then the list written; false after a
    // warning or an error box.
    bool scrapeMessage();
    // Writes the changed, new and deleted messages in one transaction; true at once when
    // nothing changed.
    bool saveMessages();
    // Saves, re-reads the list and shows selectNum (the current entry for 0 or less).
    void reloadMessages(int selectNum);
    void refreshMessages(int selectNum);
    void showMessage();
    // Shows which users of the class filter the message is addressed to; nothing without
    // a message.
    void showMessageUsers(const TSchoolMessage *message);

    // What the page holds, for its hosts and tests.
    int shownMessage() const { return shownMessageNum; }
    const TSchoolMessageList &messageRecords() const { return messageList; }

public Q_SLOTS:
    void on_actionSelectAll_triggered();
    void on_actionSelectNone_triggered();
    void on_btnNewMessage_clicked();
    void on_btnDeleteMessage_clicked();
    void on_messageName_textChanged(const QString &text);
    void on_messages_itemSelectionChanged();
    void on_classes_itemSelectionChanged();
    void on_timeRange_stateChanged(int state);
    void reselectMessage();

private:
    // The columns of the users table.
    static constexpr int UserColumn = 0;
    static constexpr int ViewedColumn = 1;

    TAppSession *session() const;
    void setWindowEnabled(bool enabled);
    void checkVisibleUsers(bool checked);

    TSchoolMessageList messageList;
    // The editor's HTML of the shown text as it was shown: a text the user did not edit
    // is not rewritten in the editor's form.
    QString shownTextHtml;
    // The window as the edits showed it, in UTC: an unchanged edit leaves a window the
    // message does not have (a graded test's notice) as it is.
    QDateTime shownStartUtc;
    QDateTime shownFinishUtc;
    int shownMessageNum = 0;
    bool showingMessage = true;
    bool savingMessage = false;
    std::unique_ptr<Ui::AdminMessagePage> ui;
};
