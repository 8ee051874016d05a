#include "forms/admin/pages/user_system_settings.h"

TUserSystemSettings::TUserSystemSettings(int formId, TAdminSession *session, QWidget *mainWindow)
    : TAdminForm(formId, session, mainWindow, Qt::Window)
{
    setObjectName(QStringLiteral("UserSystemSettings"));
    retranslateUi();
}

TUserSystemSettings::~TUserSystemSettings() = default;

TAdminForm *TUserSystemSettings::createForm(int formId, TAdminSession *session, QWidget *mainWindow)
{
    return new TUserSystemSettings(formId, session, mainWindow);
}

void TUserSystemSettings::retranslateUi()
{
    setWindowTitle(tr("System Settings"));
}
