#pragma once

#include "widget/admin/admin_page.h"

#include <memory>

class TAdminForm;
class TAppSession;

namespace Ui {
class UserSystemSettings;
}

// How the school manages its users and how strong their passwords must be: automatic
// registration, the details users may change themselves, login names in lists and reports,
// and the password rules for students and for staff. The options are the school's settings
// row; the page stores them when its hosting form closes, and at once when the login-name
// option is clicked. Only a System Administrator changes the password rules.
class TUserSystemSettings : public TAdminPage
{
    Q_OBJECT

public:
    TUserSystemSettings(int formId, TAdminSession *session, QWidget *parent);
    ~TUserSystemSettings() override;

    // The page of form 10 in its hosting form (a dialog with a close button only).
    static TAdminForm *createForm(int formId, TAdminSession *session, QWidget *mainWindow);

    QString helpUrl() const override;
    // The texts again in the current language; reads no data.
    void refreshPage() override;
    // Stores what differs from the settings, and the settings row while it is still to be
    // written; false (after saying why) keeps the form open.
    bool scrapePage() override;
    // Fills the controls from the settings.
    void showSettings();

private Q_SLOTS:
    void on_allowUserChanges_stateChanged(int state);
    void on_onlyLoginName_clicked();

private:
    TAppSession *session() const;

    std::unique_ptr<Ui::UserSystemSettings> ui;
    bool mLoading = true;
};
