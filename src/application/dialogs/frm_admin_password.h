#pragma once

#include "widget/forms/koldar_form.h"

#include <memory>

namespace Ui {
class frmAdminPassword;
}

// Asks for a password before a protected view opens and is accepted only when the entry
// matches. In administration mode the entry is the school's administration password
// (letter case and surrounding blanks do not matter); in drill information mode it is the
// drill information password of the program's settings, matched exactly. Neither password
// is ever shown or logged. A wrong entry says so and leaves the dialog open.
class TfrmAdminPassword : public TKoldarForm
{
    Q_OBJECT

public:
    TfrmAdminPassword(bool drillInfoMode, QWidget *parent);
    ~TfrmAdminPassword() override;

protected:
    void retranslateUi() override;

private slots:
    void on_buttonBox_accepted();

private:
    bool passwordMatches(const QString &entry) const;

    std::unique_ptr<Ui::frmAdminPassword> ui;
    bool mDrillInfoMode;
};
