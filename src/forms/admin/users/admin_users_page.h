#pragma once

#include "content/users/user.h"
#include "widget/admin/admin_page.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QEvent;
class QMenu;
class TAppSession;
class TAdminSession;
class TUserList;

Q_DECLARE_LOGGING_CATEGORY(lcAdminUsersPage)

namespace Ui {
class adminUsersPage;
}

// The Users page: the session's users, of the class the filter names or of every class,
// beside the user details form. One selected user is edited in the form and stored when
// the selection moves, the filter changes, an action starts or the host scrapes the page;
// several selected users are shown merged, and a change of their shared flags, instrument
// or classes is written at once. The page also creates and deletes users, clears their
// results and exports and imports students. The classes page embeds it beside its class
// list and tells it the chosen class through classSelected.
class TAdminUsersPage : public TAdminPage
{
    Q_OBJECT

public:
    TAdminUsersPage(int formId, TAdminSession *session, QWidget *parent);
    ~TAdminUsersPage() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    int helpTabIndex() const override;
    QString helpUrl() const override;
    void refreshPage() override;
    bool scrapePage() override;

    // The details form from the table's selection and current row.
    void showUser();
    // Selects the user again after a short delay (a refused change of selection).
    void selectUserLater(int userNum);
    // The class the list shows; 0 when it shows every class.
    int currentClassFilter() const;
    // Enables the page's controls for the shown user and the selection.
    void updateUserActions(bool multiple, const TUserPtr &user, bool isSelf);

    // Stores the single shown user's details; false keeps the user on screen.
    bool scrapeUser();
    // Stores the edits of the page that holds this one (People's shown class, the name
    // typed for it included), then those of this page; false keeps them on screen.
    bool scrapeWithHost();
    // Writes every changed, new and deleted user of the session's list, then offers full
    // security when the list has no System Administrator yet.
    bool saveUsers();
    bool offerFullSecurity();
    // Saves, re-reads the users and selects selectNum (the current row for 0 or less).
    void reloadUserList(int selectNum);

    // What the page shows, for its hosts and tests.
    int shownUser() const { return shownUserNum; }
    QList<int> selectedUsers() const { return selectedUserNums; }
    bool isShowingUser() const { return showingUser; }
    bool isSecurityOfferArmed() const { return securityOfferArmed; }
    int accessLevel() const { return currentAccessLevel; }
    QMenu *resultsMenuWidget() const { return resultsMenu; }

Q_SIGNALS:
    void userAccessChanged();

public Q_SLOTS:
    void on_btnDeleteUser_clicked();
    void on_btnNewUser_clicked();
    void on_actionExport_triggered();
    void on_actionImport_triggered();
    void on_actionResClearUserAllPrac_triggered();
    void on_actionResClearUserSelectedTests_triggered();
    void on_actionResClearUserAllTests_triggered();
    void on_actionResClearUserSelectedCourses_triggered();
    void on_actionResClearUserAllCourses_triggered();
    void classUserFilterType_triggered(QAction *action);
    void on_editUser_userAccessChanged();
    void on_editUser_userClassChanged(const QSet<int> &classes, int classNum);
    void on_editUser_userInstrumentChanged(int value);
    void on_editUser_nameTextEdited(const QString &text);
    void on_editUser_mustChangePasswordStateChanged(int value);
    void on_editUser_useInstrumentForDrillsStateChanged(int value);
    void on_editUser_changePasswordClicked();
    void on_userClassFilter_currentIndexChanged(int index);
    void on_userList_itemSelectionChanged();
    void classRenamed(int classNum, const QString &name);
    void userRenamed(int userNum, const QString &name);
    void refreshClassList();
    void refreshClassList(int selectNum);
    void refreshUserList(int selectNum);
    void refreshUserList();
    void refreshListLabel();
    void reselectUser();
    void setFocusToLoginName();
    void classSelected(int classNum, bool multipleSelected);

private:
    TAppSession *session() const;
    bool hasAccess(int level) const;
    bool isSecured() const;
    int signedInUserNum() const;
    // The user as last read, for the write-rights check of the details.
    TUser storedCopy(const TUser &user) const;
    void rememberStored(const TUserPtr &user);
    // Applies the change to copies of the selected users (without those above the editor
    // unless includeHigher), checks each against the editor's rights and, when every one
    // passes, takes the copies into the session's records and saves.
    bool writeSelectionChange(const std::function<void(TUser &)> &change, bool includeHigher);
    // The result-clearing actions of one kind.
    enum class ClearKind { Practice, Courses, Tests };
    void clearAllResults(ClearKind kind);
    void clearChosenResults(bool tests);
    bool confirmDelete(int count);

    bool showingUser = true;
    // While the page writes its users, nothing scrapes or selects again.
    bool savingUsers = false;
    int shownUserNum = 0;
    QList<int> selectedUserNums;
    int userToShowLater = 0;
    bool filterRecurse = false;
    bool securityOfferArmed = false;
    int currentAccessLevel = 0;
    int lastClassIndex = -1;
    QMenu *resultsMenu = nullptr;
    QMenu *usersMenu = nullptr;
    QMenu *filterMenu = nullptr;
    QActionGroup *filterGroup = nullptr;
    // Users as read, taken when first shown unchanged; emptied after every write and read.
    QHash<int, TUser> storedUsers;
    std::unique_ptr<Ui::adminUsersPage> ui;
};
