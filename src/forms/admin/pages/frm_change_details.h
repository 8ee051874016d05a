#pragma once

#include "content/users/user.h"
#include "widget/forms/koldar_form.h"

#include <QtSql/QSqlDatabase>

#include <memory>

class QCloseEvent;
class QShowEvent;

namespace Ui {
class frmChangeDetails;
}

// The modal dialog in which the signed-in user edits their own user record, around the
// user editor in its own-details layout. It has no OK or Cancel button: closing the
// window saves what the user changed, once the editor's values pass its checks; a refused
// check keeps it open. A field left alone keeps its stored value, whatever the form makes
// of it.
class TfrmChangeDetails : public TKoldarForm
{
    Q_OBJECT

public:
    TfrmChangeDetails(int userNum, QWidget *parent);
    ~TfrmChangeDetails() override;

    // Whether the user could be read; an unread user is never stored.
    bool isUserRead() const { return mUserRead; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_editUser_changePasswordClicked();

private:
    // The scraped user in one transaction; false after its error box.
    bool writeUser();

    QSqlDatabase mConnection;
    TUserPtr mUser;
    // The user as read, against which the write rights are checked.
    TUser mStored;
    // What the editor reads back from the form as it was shown: a value that differs from
    // this one is what the user changed, and only that is written.
    TUser mUntouched;
    bool mUserRead = false;
    std::unique_ptr<Ui::frmChangeDetails> ui;
};
