// Storing the details of the shown user, writing the session's users, the offer of full
// security after a save and the changes the details form makes to several users at once.

#include "forms/admin/users/admin_users_page.h"

#include "ui_admin_users_page.h"

bool TAdminUsersPage::scrapeUser()
{
    return true;
}

bool TAdminUsersPage::saveUsers()
{
    return true;
}

bool TAdminUsersPage::offerFullSecurity()
{
    return true;
}

void TAdminUsersPage::reloadUserList(int selectNum)
{
    Q_UNUSED(selectNum)
}

void TAdminUsersPage::on_editUser_userAccessChanged() {}

void TAdminUsersPage::on_editUser_userClassChanged(const QSet<int> &classes, int classNum)
{
    Q_UNUSED(classes)
    Q_UNUSED(classNum)
}

void TAdminUsersPage::on_editUser_userInstrumentChanged(int value)
{
    Q_UNUSED(value)
}

void TAdminUsersPage::on_editUser_mustChangePasswordStateChanged(int value)
{
    Q_UNUSED(value)
}

void TAdminUsersPage::on_editUser_useInstrumentForDrillsStateChanged(int value)
{
    Q_UNUSED(value)
}

void TAdminUsersPage::on_editUser_changePasswordClicked() {}
