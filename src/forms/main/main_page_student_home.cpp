#include "forms/main/main_page_student_home.h"

#include "application/session/app_session.h"
#include "widget/admin/admin_ids.h"

TMainPageStudentHome::TMainPageStudentHome(TAppSession *session, QWidget *parent)
    : TAdminPage(STUDENT_HOME_PAGE, session, parent)
{
    setObjectName(QStringLiteral("MainPageStudentHome"));
}

QString TMainPageStudentHome::helpUrl() const
{
    return QStringLiteral("/main/home_student.html");
}

void TMainPageStudentHome::refreshPage()
{
}

bool TMainPageStudentHome::scrapePage()
{
    return true;
}
