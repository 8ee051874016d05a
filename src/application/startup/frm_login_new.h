#pragma once

#include "widget/forms/koldar_form.h"

#include <QtSql/QSqlDatabase>

#include <memory>

namespace Ui {
class frmLoginNew;
}

// The dialog that the login dialog's "new user" choice leads to. Users are made by their
// school, never from the login screen, where nobody is signed in who could be allowed to
// make one: the dialog says so, and its outcome is always "cancelled" with no user.
class TfrmLoginNew : public TKoldarForm
{
    Q_OBJECT

public:
    TfrmLoginNew(const QSqlDatabase &mainDatabase, QWidget *parent);
    ~TfrmLoginNew() override;

    // As the login dialog's: 0 cancelled, 1 signed in; and the signed-in user's number.
    int loginResult = 0;
    int userNum = 0;

protected:
    void retranslateUi() override;

private:
    QSqlDatabase mMainDatabase;
    std::unique_ptr<Ui::frmLoginNew> ui;
};
