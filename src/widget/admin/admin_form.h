#pragma once

#include "widget/forms/koldar_show_form.h"

#include <QtCore/QString>

class TAdminSession;

// An editor or settings screen of the administration, stacked by the main window over its
// pages. It knows its form id and the session, asks the main window to open other
// administration screens, and tells it whether it is to be deleted when it finishes and
// whether its changes need a new sign-in.
class TAdminForm : public TKoldarShowForm
{
    Q_OBJECT

public:
    TAdminForm(int formId, TAdminSession *session, QWidget *parent, Qt::WindowFlags flags);
    ~TAdminForm() override;

    TAdminSession *appSession() const { return mSession; }
    // The text the main window shows in its status bar while the form is on top.
    virtual QString copyright() const;
    bool deleteOnFinish() const { return mDeleteOnFinish; }
    int formId() const { return mFormId; }
    bool reloginRequested() const { return mReloginRequested; }
    virtual void setAppSession(TAdminSession *session);
    void setDeleteOnFinish(bool deleteOnFinish) { mDeleteOnFinish = deleteOnFinish; }

Q_SIGNALS:
    void showAdmin(int formId, qulonglong showPage, int currentNum);
    // A form the sender built and keeps: the main window stacks it without deleting it.
    void showAdminForm(TAdminForm *form, bool needsConnect);
    void showCopyright();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void setReloginRequested(bool requested) { mReloginRequested = requested; }

private:
    bool mDeleteOnFinish = true;
    TAdminSession *mSession;
    bool mReloginRequested = false;
    int mFormId;
};
