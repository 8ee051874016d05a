#pragma once

#include "content/users/user.h"

#include <QtSql/QSqlDatabase>

class QWidget;

// The modal dialog in which a user's password is set or changed.
class TfrmMustChangePassword
{
public:
    // Runs the dialog for the user in the given user-editor form type; with save the
    // dialog writes the changed user itself. True when the password was changed.
    static bool run(const QSqlDatabase &connection, const TUserPtr &user, int formType, bool save,
                    QWidget *parent);
};
