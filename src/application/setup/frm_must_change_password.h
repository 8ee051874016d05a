#pragma once

#include "content/users/user.h"
#include "widget/forms/koldar_form.h"

#include <QtSql/QSqlDatabase>

#include <memory>

class QWidget;

namespace Ui {
class frmMustChangePassword;
}

// The modal dialog in which a password is set or changed, around the user editor in one
// of its password layouts: the change a user must make after signing in (type 3), which
// the dialog writes itself and which can only be declined by ending the program; a change
// of one's own password with the current one (type 6); and a password a teacher sets for
// another user (type 7). The caller's user record is changed in place once the change is
// accepted.
class TfrmMustChangePassword : public TKoldarForm
{
    Q_OBJECT

public:
    TfrmMustChangePassword(const QSqlDatabase &connection, const TUserPtr &user, int formType, bool save,
                           QWidget *parent);
    ~TfrmMustChangePassword() override;

    // Runs the dialog for the user in the given user-editor form type; with save the
    // dialog writes the changed user itself. True when the password was changed. The
    // forced change after a sign-in writes the new password with the one signed in with,
    // where there is one.
    static bool run(const QSqlDatabase &connection, const TUserPtr &user, int formType, bool save,
                    QWidget *parent, const QString &signInPassword = QString());

    void done(int result) override;

protected:
    void retranslateUi() override;

private:
    // The first problem with the edited copy of the user, checked against the current
    // password where the form asks for it; empty when it may be taken. failed is set when
    // the check itself failed and its box was shown.
    QString checkCurrentPassword(const TUser &edited, bool &failed);
    // The user as the dialog changed it, in one transaction; false after the fatal box.
    bool writeUser();

    QSqlDatabase mConnection;
    TUserPtr mUser;
    std::unique_ptr<Ui::frmMustChangePassword> ui;
    bool mSave;
    QString mSignInPassword;
};
