// The page's actions: a new user, deleting the selected users, clearing their results and
// the export and import of students.

#include "forms/admin/users/admin_users_page.h"

#include "ui_admin_users_page.h"

void TAdminUsersPage::on_btnNewUser_clicked() {}

void TAdminUsersPage::on_btnDeleteUser_clicked() {}

void TAdminUsersPage::on_actionResClearUserAllPrac_triggered() {}

void TAdminUsersPage::on_actionResClearUserAllCourses_triggered() {}

void TAdminUsersPage::on_actionResClearUserAllTests_triggered() {}

void TAdminUsersPage::on_actionResClearUserSelectedCourses_triggered() {}

void TAdminUsersPage::on_actionResClearUserSelectedTests_triggered() {}

void TAdminUsersPage::on_actionExport_triggered() {}

void TAdminUsersPage::on_actionImport_triggered() {}

void TAdminUsersPage::clearAllResults(ClearKind kind)
{
    Q_UNUSED(kind)
}

void TAdminUsersPage::clearChosenResults(bool tests)
{
    Q_UNUSED(tests)
}

bool TAdminUsersPage::confirmDelete(int count)
{
    Q_UNUSED(count)
    return false;
}
