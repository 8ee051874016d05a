#include "application/setup/frm_must_change_password.h"

bool TfrmMustChangePassword::run(const QSqlDatabase &connection, const TUserPtr &user, int formType, bool save,
                                 QWidget *parent)
{
    Q_UNUSED(connection)
    Q_UNUSED(user)
    Q_UNUSED(formType)
    Q_UNUSED(save)
    Q_UNUSED(parent)
    return false;
}
