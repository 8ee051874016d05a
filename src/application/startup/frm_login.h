#pragma once

#include "application/settings/proxy_settings.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <memory>

namespace Ui {
class frmLogin;
}

// The modal sign-in to the cloud service: school code, user name and password. A sign-in
// replaces the caller's main connection by the cloud connection; a failed one puts the
// connection that was open before back. Changes of the school code or of the proxy
// settings are stored in the user's INI file. After the last allowed failed attempt the
// program ends. The caller reads loginResult, password and userNum after exec().
class TfrmLogin : public TKoldarForm
{
    Q_OBJECT

public:
    TfrmLogin(QSqlDatabase &mainDatabase, const QSqlDatabase &localDatabase, QWidget *parent);
    ~TfrmLogin() override;

    // One sign-in attempt with the entered values.
    void tryCloud();
    // Lays the dialog out for the cloud sign-in.
    void setCloudMode();
    // The proxy link's text for a shown or a hidden proxy page.
    void updateProxyLink(bool proxyShown);

    int loginAttempts = 0;
    QString userName;
    // Attempts allowed; the caller may lower it before exec().
    int maxLoginAttempts = 3;
    TProxySettings proxy;
    // 0 not signed in, 1 signed in.
    int loginResult = 0;
    QString schoolCode;
    int userNum = 0;
    QString password;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnStart_clicked();
    void on_labelForgottenPassword_linkActivated(const QString &link);
    void on_labelShowProxy_linkActivated(const QString &link);

private:
    void applyForgottenPasswordLink();

    QSqlDatabase &mMainDatabase;
    QSqlDatabase mLocalDatabase;
    std::unique_ptr<Ui::frmLogin> ui;
};
