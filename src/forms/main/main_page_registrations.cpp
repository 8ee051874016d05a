#include "application/session/app_session.h"
#include "forms/main/main_page_blank.h"
#include "forms/main/main_page_practise.h"
#include "forms/main/main_page_student_home.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_factory.h"

namespace {

// The registration of one of the main pages: the page is made for the program's session.
template<class Page>
class TMainPageRegistration : public TAdminPageFactory
{
public:
    using TAdminPageFactory::TAdminPageFactory;

    TAdminPage *createPage(TAdminSession *session, QWidget *parent) override
    {
        auto *appSession = qobject_cast<TAppSession *>(session);
        return appSession ? new Page(appSession, parent) : nullptr;
    }
};

TMainPageRegistration<TMainPageStudentHome> TMainPageStudentHomeSTUDENT_HOME_PAGE(STUDENT_HOME_PAGE,
                                                                                 QStringLiteral("home"),
                                                                                 QT_TRANSLATE_NOOP("TAdminPage", "Home"));
TMainPageRegistration<TMainPagePractise> TMainPagePractiseSTUDENT_PRACTISE_PAGE(
    STUDENT_PRACTISE_PAGE, QStringLiteral("practice"), QT_TRANSLATE_NOOP("TAdminPage", "Practice"));
TMainPageRegistration<TMainPageBlank> TMainPageBlankBLANK_PAGE(BLANK_PAGE, QStringLiteral("practice"),
                                                               QT_TRANSLATE_NOOP("TAdminPage", "Blank"));

} // namespace
