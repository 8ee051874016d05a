#pragma once

#include "widget/admin/admin_form.h"

// The scoring system of the school: its bands and their marks.
// An administration form of the main window's stack.
class TScoringSystemSettings : public TAdminForm
{
    Q_OBJECT

public:
    TScoringSystemSettings(int formId, TAdminSession *session, QWidget *mainWindow);
    ~TScoringSystemSettings() override;

    // The form of id 14; null when it cannot be built.
    static TAdminForm *createForm(int formId, TAdminSession *session, QWidget *mainWindow);

protected:
    void retranslateUi() override;
};
