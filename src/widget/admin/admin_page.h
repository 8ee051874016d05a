#pragma once

#include "widget/admin/admin_form.h"
#include "widget/message/message_routines.h"

#include <QtCore/QString>
#include <QtWidgets/QFrame>

class TAdminSession;

// A page of the main window's page stack: the home, practice and blank pages and the
// administration pages. It knows its page id and the session, can change the main window's
// title and ask it to open administration screens, and answers the page stack: refresh
// yourself, may I leave you, what is your copyright text, which help page is yours.
class TAdminPage : public QFrame, public IMessageRoutines
{
    Q_OBJECT
    Q_INTERFACES(IMessageRoutines)
    // Whether the page stack lets the page fill it; otherwise the page is a boxed panel.
    Q_PROPERTY(bool expandable READ expandable WRITE setExpandable)

public:
    TAdminPage(int pageId, TAdminSession *session, QWidget *parent);
    ~TAdminPage() override;

    TAdminSession *appSession() const { return mSession; }
    virtual QString copyright() const;
    bool expandable() const { return mExpandable; }
    // Completes the administration help address of the page id.
    virtual int helpTabIndex() const;
    // A help address of the page's own; when empty, the one stored for the page id is used.
    virtual QString helpUrl() const;
    int pageId() const { return mPageId; }
    // Re-reads and redisplays the page's data.
    virtual void refreshPage() = 0;
    // Takes the user's edits from the page; false keeps the user on the page.
    virtual bool scrapePage() = 0;
    void setCopyright(const QString &text);
    void setExpandable(bool expandable) { mExpandable = expandable; }

Q_SIGNALS:
    void setFormTitle(const QString &title, bool mixedCase);
    void showAdmin(int adminID, qulonglong tab, int currentNum);
    void showAdminForm(TAdminForm *form, bool needsConnect);
    void showCopyright();

public Q_SLOTS:
    void helpRequested() const;

private:
    QString mCopyright;
    bool mExpandable = true;
    int mPageId;
    TAdminSession *mSession;
};
