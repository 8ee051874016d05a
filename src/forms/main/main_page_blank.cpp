#include "forms/main/main_page_blank.h"

#include "application/session/app_session.h"
#include "widget/admin/admin_ids.h"

TMainPageBlank::TMainPageBlank(TAppSession *session, QWidget *parent)
    : TAdminPage(BLANK_PAGE, session, parent)
{
    setObjectName(QStringLiteral("MainPageBlank"));
}

QString TMainPageBlank::helpUrl() const
{
    return QStringLiteral("/main/blank.html");
}

void TMainPageBlank::refreshPage()
{
}

bool TMainPageBlank::scrapePage()
{
    return true;
}
