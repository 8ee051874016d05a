// Storing the details of the shown user, writing the session's users, the offer of full
// security after a save and the changes the details form makes to several users at once.

#include "forms/admin/users/admin_users_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "application/setup/frm_must_change_password.h"
#include "content/users/user_list.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "widget/editors/edit_user.h"

#include "ui_admin_users_page.h"

#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QMessageBox>

namespace {

constexpr int FullSecurity = 2;
constexpr int NoSecurity = 0;
// These match Qt::PartiallyChecked and Qt::Checked. The partial state stands for selected users
// who differ, so the slots below do not write it.
constexpr int CheckPartly = 1;
constexpr int CheckOn = 2;

} // namespace

// Asks the nearest enclosing admin page to store its edits first, and then this page. If the host
// refuses, this page's details are not scraped. Without such a host it is the same as scrapeUser.
bool TAdminUsersPage::scrapeWithHost()
{
    // The walk starts at the parent because this page is a TAdminPage too and would otherwise find
    // itself.
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto *host = qobject_cast<TAdminPage *>(widget))
            return host->scrapePage() && scrapeUser();
    }
    return scrapeUser();
}

// Takes the form's values through a copy, the form's validation, the rights check and the login
// name check, and then saves. True means the caller may go on, which includes having nothing to
// store; false means the user must stay on screen.
bool TAdminUsersPage::scrapeUser()
{
    qCDebug(lcAdminUsersPage) << "scrapeUser:" << "shownUserNum" << shownUserNum << "selected"
                              << selectedUserNums.size() << "showingUser" << showingUser;
    // The page's own write is under way (its request lets events run): the details stay in
    // the form for the next scrape.
    if (savingUsers)
        return false;
    // With several users selected the form shows merged values, which must not be written into one
    // record. While showingUser is set the form is still being filled.
    if (shownUserNum <= 0 || selectedUserNums.size() != 1 || showingUser)
        return true;
    TAppSession *appSession = session();
    if (!appSession)
        return true;
    TUserList &users = appSession->users();
    const TUserPtr user = users.findUser(shownUserNum);
    if (!user)
        return true;

    // The form's values go into a copy first, so that a change the editor may not make
    // never reaches the session's record.
    TUserPtr edited = TUserPtr::create(*user);
    ui->editUser->scrapeUser(edited);
    const QString invalid = ui->editUser->validateUser(TEditUser::SetFocusToProblem, int(edited->access));
    if (!invalid.isEmpty()) {
        warning(invalid);
        return false;
    }
    const int appNum = TProgramSettings::instance()->appNum();
    // Rights are judged against the user as last read, because the session's record may already
    // hold edits that have not been written.
    const TUser stored = storedCopy(*user);
    // True when this user is the one system administrator left. With two of them the count is 2
    // and the flag is false.
    const bool onlySystemAdministrator =
        stored.access == TUserAccessLevel::SysAdmin && users.sysAdminCount(appNum) == 1;
    const QString refused = ui->editUser->checkWriteRights(stored, *edited, currentAccessLevel, signedInUserNum(),
                                                           onlySystemAdministrator);
    if (!refused.isEmpty()) {
        warning(refused);
        return false;
    }
    *user = *edited;
    // An LTI session saves here and skips the record check and the duplicate login name check
    // below.
    if (TProgramSettings::instance()->mLtiSession)
        return saveUsers();

    QString problem = user->check();
    // The duplicate check is given only the user number, so the new name must already be in the
    // session's record. It runs only if the record's own check found nothing, which leaves one
    // message to show.
    if (problem.isEmpty() && users.duplicateLoginName(shownUserNum))
        problem = tr("You cannot have two users with the same User Name.");
    if (!problem.isEmpty()) {
        warning(problem);
        ui->editUser->focusUserName();
        return false;
    }
    return saveUsers();
}

// Writes the session's list if it has changes. An unchanged list returns true even during a write,
// whereas a changed one is refused until the running write is over.
bool TAdminUsersPage::saveUsers()
{
    TAppSession *appSession = session();
    if (!appSession)
        return true;
    TUserList &users = appSession->users();
    if (!users.isModified())
        return true;
    if (savingUsers)
        return false;
    // Read before the write, while the class changes are still pending.
    const bool classMoved = users.hasClassChanges();
    qCDebug(lcAdminUsersPage) << "saveUsers: classMoved" << classMoved;
    // The flag is put back on every return. It also stays set through offerFullSecurity at the
    // end, so a scrape asked for while that question is open is refused.
    const QScopedValueRollback<bool> saving(savingUsers, true);
    if (!appSession->writeUsers()) {
        errorResult(tr("We couldn't modify user details."), appSession->taskResult());
        return false;
    }
    // What was written is what is stored now.
    storedUsers.clear();
    // With a class filter on, a moved user may no longer belong in the list, so the list is
    // refreshed and the shown user selected again afterwards.
    if (classMoved && currentClassFilter() > 0) {
        appSession->signalRefreshUsers(-1);
        selectUserLater(shownUserNum);
    }
    // A false from here means the security level was not stored; the users have already been
    // written.
    return offerFullSecurity();
}

// Returns true when no offer is due or it is declined, and false only when storing the level
// fails. It needs the offer to be armed, a system administrator in the list and security switched
// off.
bool TAdminUsersPage::offerFullSecurity()
{
    TAppSession *appSession = session();
    if (!appSession)
        return true;
    TProgramSettings *settings = TProgramSettings::instance();
    const TUserPtr admin = appSession->users().findSysAdmin(settings->appNum());
    if (!securityOfferArmed || !admin || settings->mSecurityLevel != NoSecurity)
        return true;
    const QString title = tr("Enable security?");
    const QString text = tr("You do not currently have security enabled.  Do you want to enable full security where "
                            "each user will be required to login?\n\nIf you enable full security then %1 will "
                            "immediately login as %2.")
                             .arg(settings->appName(), admin->formattedName(false, false));
    if (!askYesNoTitled(title, text, QMessageBox::Yes))
        return true;

    settings->mSecurityLevel = FullSecurity;
    TTaskResult result;
    {
        TSqlTransaction transaction(appSession->database());
        if (!settings->writeDB(result, appSession->database())) {
            errorResultTitled(title, tr("Unable to update security level."), result);
            return false;
        }
        if (!transaction.commit(result)) {
            errorResult(tr("We couldn't commit security level."), result);
            return false;
        }
    }
    // The sign-in follows the commit, so the administrator takes over only once the new level is
    // stored.
    appSession->setCurrentUser(*admin, true, true);
    const TUserPtr current = appSession->currentUser();
    // The page's rights checks use this level, so it has to follow the change of user. Without a
    // current user the old level stays.
    currentAccessLevel = current ? int(current->access) : currentAccessLevel;
    if (current && current->userNum == admin->userNum)
        updateUserActions(false, admin, true);
    return true;
}

// Saves before reading again, since the reload would otherwise replace edits not yet written. A
// failed save leaves the list as it is.
void TAdminUsersPage::reloadUserList(int selectNum)
{
    // The current row is read before saveUsers, which may refresh the list and move it.
    if (selectNum <= 0)
        selectNum = ui->userList->currentValue();
    if (!saveUsers())
        return;
    if (selectNum > 0)
        shownUserNum = selectNum;
    TAppSession *appSession = session();
    if (!appSession)
        return;
    if (!appSession->reloadUsers(true, shownUserNum))
        errorResult(tr("We couldn't read user details."), appSession->taskResult());
}

// Works in two passes: first every copy is changed and checked, then all are taken over. If the
// third of three users is refused, the first two keep their old values too. Users above the editor
// are skipped without a message when includeHigher is false.
bool TAdminUsersPage::writeSelectionChange(const std::function<void(TUser &)> &change, bool includeHigher)
{
    TAppSession *appSession = session();
    if (!appSession)
        return true;
    TUserList &users = appSession->users();
    const int appNum = TProgramSettings::instance()->appNum();
    // Pairs each session record with its edited copy until all of them have passed.
    QList<QPair<TUserPtr, TUser>> before;
    for (const TUserPtr &user : users.usersByNumbers(selectedUserNums)) {
        // A user above the editor changes only in classes.
        if (!includeHigher && user->hasHigherAccess(TUserAccessLevel(currentAccessLevel)))
            continue;
        TUser edited(*user);
        change(edited);
        const TUser stored = storedCopy(*user);
        const bool onlySystemAdministrator =
            stored.access == TUserAccessLevel::SysAdmin && users.sysAdminCount(appNum) == 1;
        const QString refused = ui->editUser->checkWriteRights(stored, edited, currentAccessLevel,
                                                               signedInUserNum(), onlySystemAdministrator);
        if (!refused.isEmpty()) {
            warning(refused);
            return false;
        }
        before.append({user, edited});
    }
    for (const auto &[user, edited] : std::as_const(before))
        *user = edited;
    return saveUsers();
}

// Acts only on a selection of several users; a single user's tick stays in the form until
// scrapeUser stores it. Users who already have the value are not marked: with five selected and
// three already on, two are modified.
void TAdminUsersPage::on_editUser_mustChangePasswordStateChanged(int value)
{
    if (showingUser || value == CheckPartly || selectedUserNums.size() < 2)
        return;
    const bool on = value == CheckOn;
    writeSelectionChange([on](TUser &user) {
        if (user.mustChangePassword != on) {
            user.mustChangePassword = on;
            user.setModified();
        }
    }, false);
}

void TAdminUsersPage::on_editUser_useInstrumentForDrillsStateChanged(int value)
{
    if (showingUser || value == CheckPartly || selectedUserNums.size() < 2)
        return;
    const bool on = value == CheckOn;
    writeSelectionChange([on](TUser &user) {
        if (user.useInstrumentForDrills != on) {
            user.useInstrumentForDrills = on;
            user.setModified();
        }
    }, false);
}

// Filling the form can raise this signal as well, so showingUser keeps a merely displayed
// instrument from being written to the selection.
void TAdminUsersPage::on_editUser_userInstrumentChanged(int value)
{
    if (showingUser || selectedUserNums.size() < 2)
        return;
    writeSelectionChange([value](TUser &user) {
        if (user.instrumentKeyRangeNum != value) {
            user.instrumentKeyRangeNum = value;
            user.setModified();
        }
    }, false);
}

// A single user under a class filter goes through scrapeUser, which stores all the details before
// the list is refreshed, as the user may drop out of it. Other cases write only the classes, and
// this is the one change that includes users above the editor.
void TAdminUsersPage::on_editUser_userClassChanged(const QSet<int> &classes, int classNum)
{
    if (showingUser || selectedUserNums.isEmpty())
        return;
    const int filter = currentClassFilter();
    if (selectedUserNums.size() == 1 && filter > 0) {
        if (scrapeUser())
            refreshUserList(-1);
        return;
    }
    // Capturing classes by reference works because the function is called before
    // writeSelectionChange returns.
    const bool saved = writeSelectionChange([&classes, classNum](TUser &user) { user.setClasses(classes, classNum); },
                                            true);
    if (saved && filter > 0)
        refreshUserList(-1);
}

// A change of access is stored at once, and the signal follows only when the store succeeded, so
// its receivers do not act on a refused level.
void TAdminUsersPage::on_editUser_userAccessChanged()
{
    if (showingUser || selectedUserNums.size() > 1)
        return;
    if (scrapeUser())
        Q_EMIT userAccessChanged();
}

void TAdminUsersPage::on_editUser_changePasswordClicked()
{
    if (showingUser || selectedUserNums.isEmpty() || selectedUserNums.size() > 1)
        return;
    TAppSession *appSession = session();
    if (!appSession)
        return;
    // The dialog is for the user the form shows, and only one the editor may change.
    const TUserPtr user = appSession->users().findUser(shownUserNum);
    if (!user || user->hasHigherAccess(TUserAccessLevel(currentAccessLevel)))
        return;
    if (!TfrmMustChangePassword::run(appSession->database(), user, TEditUser::eufAdminChangePassword, false, this))
        return;
    // The form is reset before scrapeUser below, which copies the form's values into the record
    // and would otherwise bring the old tick back.
    ui->editUser->resetMustChangePassword();
    // The record does not count a waiting password as a change.
    user->setModified();
    scrapeUser();
}
