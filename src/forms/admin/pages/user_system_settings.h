#pragma once

#include "widget/admin/admin_form.h"

// The user's system settings: the program settings of the signed-in user.
// An administration form of the main window's stack.
class TUserSystemSettings : public TAdminForm
{
    Q_OBJECT

public:
    TUserSystemSettings(int formId, TAdminSession *session, QWidget *mainWindow);
    ~TUserSystemSettings() override;

    // The form of id 10; null when it cannot be built.
    static TAdminForm *createForm(int formId, TAdminSession *session, QWidget *mainWindow);

protected:
    void retranslateUi() override;
};
