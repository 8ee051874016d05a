/*
 * Holds the state common to the pages and resolves their help address. A help request takes the
 * page's own address first and otherwise asks TAdminManager for the one stored under the page id.
 */
#include "widget/admin/admin_page.h"

#include "widget/admin/admin_manager.h"
#include "widget/help/help_system.h"

TAdminPage::TAdminPage(int pageId, TAdminSession *session, QWidget *parent)
    : QFrame(parent)
    , IMessageRoutines(this)
    , mPageId(pageId)
    , mSession(session)
{
}

TAdminPage::~TAdminPage() = default;

QString TAdminPage::copyright() const
{
    return mCopyright;
}

void TAdminPage::helpRequested() const
{
    QString address = helpUrl();
    // helpTabIndex() matters only on this path; an address from the page's own helpUrl() is passed
    // on as it is.
    if (address.isEmpty())
        address = TAdminManager::instance()->helpUrl(mPageId, helpTabIndex());
    THelpSystem::instance()->showHelp(address, QString());
}

int TAdminPage::helpTabIndex() const
{
    return 0;
}

QString TAdminPage::helpUrl() const
{
    return QString();
}

void TAdminPage::setCopyright(const QString &text)
{
    // Always announced: the main window shows the text of whichever page is current.
    mCopyright = text;
    Q_EMIT showCopyright();
}
