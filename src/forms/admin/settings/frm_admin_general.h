#pragma once

#include "widget/admin/admin_form.h"

#include <memory>

class QButtonGroup;
class TAppSession;
namespace Ui {
class frmAdminGeneral;
}

// The administration form "Security & Record Keeping": how people enter the program and
// the options of sessions in which nobody signs in. It saves the school's settings row when
// it closes and asks for a new sign-in when the way of entering changed. Every school signs
// in with names and passwords, so that is the only level offered, and the automatic
// login's password is never shown or stored.
class TfrmAdminGeneral : public TAdminForm
{
    Q_OBJECT

public:
    TfrmAdminGeneral(int formId, qulonglong showPage, TAdminSession *session, QWidget *parent);
    ~TfrmAdminGeneral() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void securityLevel_clicked(int value);
    void on_btnHelp_clicked();

private:
    // The checked level; the stored one when none is checked.
    int checkedLevel() const;
    void showLevel(int value);
    TAppSession *mainSession() const;

    std::unique_ptr<Ui::frmAdminGeneral> ui;
    QButtonGroup *mLevels;
    bool mShowing = true;
    // The users could be read, so the form shows the settings and may save them.
    bool mFilled = false;
};
