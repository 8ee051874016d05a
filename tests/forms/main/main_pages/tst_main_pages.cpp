#include "application/course_runner/activity_tool_bar.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "forms/main/main_page_practise.h"
#include "forms/main/main_page_settings_menu.h"
#include "forms/main/main_page_student_home.h"
#include "forms/main/main_pages.h"
#include "message_box_catcher.h"
#include "stub_translator.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page.h"
#include "widget/admin/admin_page_factory.h"
#include "widget/controls/label_widget.h"
#include "widget/message/scripted_answers.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <memory>
#include <vector>

namespace {

constexpr int LeavablePageId = 91;
constexpr int StubbornPageId = 92;
constexpr int MismatchPageId = 93;
constexpr int BoxPageId = 94;
constexpr int NullPageId = 95;

class TTestPage : public TAdminPage
{
    Q_OBJECT

public:
    TTestPage(int pageId, TAdminSession *session, QWidget *parent)
        : TAdminPage(pageId, session, parent)
    {
    }

    void refreshPage() override { ++refreshCount; }
    bool scrapePage() override
    {
        ++scrapeCount;
        return leavable;
    }

    bool leavable = true;
    int refreshCount = 0;
    int scrapeCount = 0;
};

class TTestPageFactory : public TAdminPageFactory
{
public:
    TTestPageFactory(int pageId, int madeId, bool leavable, bool expandable)
        : TAdminPageFactory(pageId, QStringLiteral("test"), "Test")
        , mMadeId(madeId)
        , mLeavable(leavable)
        , mExpandable(expandable)
    {
    }

    TAdminPage *createPage(TAdminSession *session, QWidget *parent) override
    {
        if (mMadeId == 0)
            return nullptr;
        auto *page = new TTestPage(mMadeId, session, parent);
        page->leavable = mLeavable;
        page->setExpandable(mExpandable);
        return page;
    }

private:
    int mMadeId;
    bool mLeavable;
    bool mExpandable;
};

TTestPageFactory leavableFactory(LeavablePageId, LeavablePageId, true, true);
TTestPageFactory stubbornFactory(StubbornPageId, StubbornPageId, false, true);
TTestPageFactory mismatchFactory(MismatchPageId, LeavablePageId, true, true);
TTestPageFactory boxFactory(BoxPageId, BoxPageId, true, false);
TTestPageFactory nullFactory(NullPageId, 0, true, true);

// The administration pages, which their own areas register in the program. The Html viewer
// stays unregistered here.
std::vector<std::unique_ptr<TTestPageFactory>> administrationPages()
{
    std::vector<std::unique_ptr<TTestPageFactory>> factories;
    for (const int id : {ADMIN_USER, ADMIN_SYLLABUS, ADMIN_REPORT, ADMIN_COURSE_FULL, ADMIN_COURSE_COURSE,
                         ADMIN_COURSE_TEST, ADMIN_USER_CLASS, ADMIN_CONTENT_FILE, ADMIN_TOPIC, ADMIN_NOTATION_EDITOR,
                         ADMIN_TOPIC_GROUP, ADMIN_SCHOOL_MESSAGES, ADMIN_GRADING})
        factories.push_back(std::make_unique<TTestPageFactory>(id, id, true, true));
    return factories;
}
const auto administrationFactories = administrationPages();

TUser userWith(int userNum, TUserAccessLevel access)
{
    TUser user;
    user.userNum = userNum;
    user.access = access;
    return user;
}

// The ids of the toolbar's visible buttons, with 0 for a separator, in toolbar order.
QList<int> visibleButtons(const TMainPages &pages)
{
    QList<int> ids;
    for (const QAction *action : pages.normalToolBar()->actions()) {
        if (!action->isVisible())
            continue;
        ids.append(action->isSeparator() ? 0 : action->data().toInt());
    }
    return ids;
}

// The colour of a button picture, drawn large enough for its lines to have solid pixels: that of
// its most opaque pixel, "none" for an empty picture.
QString pictureColour(const QIcon &icon, QIcon::Mode mode, QIcon::State state)
{
    const QImage image = icon.pixmap(QSize(64, 64), 1.0, mode, state).toImage().convertToFormat(QImage::Format_ARGB32);
    QRgb best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > qAlpha(best))
                best = image.pixel(x, y);
    return qAlpha(best) == 0 ? QStringLiteral("none") : QColor(best).name();
}

} // namespace

class TstMainPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void constructionLeavesTheStackInactive();
    void toolBarFollowsUserAndApplication_data();
    void toolBarFollowsUserAndApplication();
    void startPageFollowsUserAndLaunch_data();
    void startPageFollowsUserAndLaunch();
    void startPageStillToComeGivesWayToHome_data();
    void startPageStillToComeGivesWayToHome();
    void homePageLearnsOfTheLocalFallback();
    void toolBarOnlyIdsNeverChangeThePage();
    void refusedPagesLeaveTheScreenAlone_data();
    void refusedPagesLeaveTheScreenAlone();
    void pageThatKeepsTheScreenUnchecksTheClickedButton();
    void clickingTheShownPageKeepsItCurrent();
    void boxPageMinimumHeight_data();
    void boxPageMinimumHeight();
    void pageRequestsAreRelayed();
    void clearPagesForgetsEveryPage();
    void retranslateKeepsTheCurrentButtonChecked();
    void logoHidesWhenTheRowIsTooNarrow();
    void productPicturesFillTheRow();
    void buttonPicturesFollowStateAndProduct_data();
    void buttonPicturesFollowStateAndProduct();
    void everyIconNameHasItsFourPictures_data();
    void everyIconNameHasItsFourPictures();
    void interactiveAndToolBarSwitches();
    void toolBarRowKeepsItsHeight_data();
    void toolBarRowKeepsItsHeight();

private:
    void signIn(int securityLevel, int userNum, TUserAccessLevel access);

    std::unique_ptr<TAppSession> mSession;
    // Registrations a test took away, made again after it for the tests that follow.
    QList<int> mUnregistered;
    std::vector<std::unique_ptr<TTestPageFactory>> mRestored;
};

void TstMainPages::init()
{
    TProgramSettings::deleteInstance();
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
    mSession = std::make_unique<TAppSession>(true);
    // The home page reads the student's data as it is made; these sessions have no database,
    // so its failure box is answered and every other box is left to the tests.
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        if (asked.kind == QStringLiteral("error")
            && asked.text.startsWith(QStringLiteral("Unable to reload home page information.")))
            return QMessageBox::Ok;
        return std::nullopt;
    });
}

void TstMainPages::cleanup()
{
    for (const int id : std::as_const(mUnregistered))
        mRestored.push_back(std::make_unique<TTestPageFactory>(id, id, true, true));
    mUnregistered.clear();
    TScriptedAnswers::clear();
    mSession.reset();
    TProgramSettings::deleteInstance();
}

void TstMainPages::signIn(int securityLevel, int userNum, TUserAccessLevel access)
{
    TProgramSettings::instance()->mSecurityLevel = securityLevel;
    mSession->setCurrentUser(userWith(userNum, access), false, false);
}

void TstMainPages::constructionLeavesTheStackInactive()
{
    TMainPages pages(mSession.get(), QStringLiteral("logo"), QStringLiteral("wordmark"), nullptr);
    QCOMPARE(pages.objectName(), QStringLiteral("mainPages"));
    QVERIFY(!pages.pageStack()->isEnabled());
    QVERIFY(!pages.normalToolBar()->isEnabled());
    QCOMPARE(mSession->mainPageWidget(), pages.findChild<QFrame *>(QStringLiteral("mainPagesFrame")));
    QVERIFY(!pages.currentPage());
    QCOMPARE(pages.settingsMenu()->objectName(), QStringLiteral("mainPageSettingsMenu"));
    auto *settings = pages.findChild<QToolButton *>(QStringLiteral("toolbtn_settings"));
    QVERIFY(settings);
    QCOMPARE(settings->menu(), pages.settingsMenu());
    QCOMPARE(settings->popupMode(), QToolButton::InstantPopup);
    QCOMPARE(settings->property("style").toString(), QStringLiteral("mainToolbarButton"));
    QVERIFY(!pages.toolBarAction(MAIN_TOOLBAR_HELP)->isCheckable());
    QVERIFY(pages.toolBarAction(STUDENT_PRACTISE_PAGE)->isCheckable());
}

void TstMainPages::toolBarFollowsUserAndApplication_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<int>("securityLevel");
    QTest::addColumn<int>("userNum");
    QTest::addColumn<int>("access");
    QTest::addColumn<QString>("launch");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<bool>("homeEnabled");

    const QList<int> everything{60, 61, 0, 26, 44, 15, 24, 23, 49, 17, 30, 39, 0, 43, 28};
    QTest::newRow("nobody signed in") << 2 << 2 << 0 << 0 << QString()
                                      << QList<int>{60, 61, 0, 26, 44, 15, 24, 23, 49, 17, 30, 0, 43, 28} << false;
    QTest::newRow("student") << 2 << 2 << 5 << 0 << QString() << QList<int>{60, 61, 0, 43, 28} << true;
    QTest::newRow("grader") << 2 << 2 << 5 << 1 << QString() << QList<int>{60, 61, 0, 49, 43, 28} << true;
    QTest::newRow("assistant") << 2 << 2 << 5 << 2 << QString()
                               << QList<int>{60, 61, 0, 26, 44, 15, 24, 23, 49, 17, 30, 0, 43, 28} << true;
    QTest::newRow("teacher") << 2 << 2 << 5 << 3 << QString() << everything << true;
    QTest::newRow("no sign-in by name") << 2 << 0 << 0 << 0 << QString() << everything << false;
    QTest::newRow("administration application")
        << 0 << 2 << 5 << 0 << QString() << QList<int>{26, 44, 15, 24, 23, 49, 17, 30, 22, 0, 43, 28} << true;
    QTest::newRow("grading launch") << 2 << 2 << 5 << 1
                                    << QStringLiteral("<lti custom_resource_grading='1' resource_link_id='a'/>")
                                    << QList<int>{49, 43, 28} << true;
}

void TstMainPages::toolBarFollowsUserAndApplication()
{
    QFETCH(int, appNum);
    QFETCH(int, securityLevel);
    QFETCH(int, userNum);
    QFETCH(int, access);
    QFETCH(QString, launch);
    QFETCH(QList<int>, buttons);
    QFETCH(bool, homeEnabled);

    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(appNum, QStringLiteral("Zentoria"));
    if (!launch.isEmpty()) {
        settings->mLtiSession = true;
        TLtiLaunch::parse(settings->mLtiLaunch, launch);
    }
    signIn(securityLevel, userNum, TUserAccessLevel(access));
    TMainPages pages(mSession.get(), QStringLiteral("logo"), QStringLiteral("wordmark"), nullptr);
    pages.showStartPage(0, false);

    QCOMPARE(visibleButtons(pages), buttons);
    // The blank page's button is there, never shown.
    QVERIFY(pages.toolBarAction(BLANK_PAGE));
    if (QAction *home = pages.toolBarAction(STUDENT_HOME_PAGE))
        QCOMPARE(home->isEnabled(), homeEnabled);
}

void TstMainPages::startPageFollowsUserAndLaunch_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<int>("access");
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<QString>("launch");
    QTest::addColumn<int>("launchKind");
    QTest::addColumn<int>("pageId");

    const QString task = QStringLiteral("<lti custom_resource_task='1' resource_link_id='a'/>");
    const QString view = QStringLiteral("<lti custom_resource_task_view='1' resource_link_id='a'/>");
    const QString syllabus = QStringLiteral("<lti custom_view_syllabus='0' resource_link_id='a'/>");
    const QString plain = QStringLiteral("<lti resource_link_id='a'/>");
    const QString grading = QStringLiteral("<lti custom_resource_grading='1' resource_link_id='a'/>");
    const QString gradeListed =
        QStringLiteral("<lti custom_resource_grading='1' resource_link_id='a'><grade_exam user_num='4'/></lti>");

    QTest::newRow("student at school") << 2 << 0 << false << QString() << 0 << 60;
    QTest::newRow("student, launch kind 1") << 2 << 0 << false << QString() << 1 << 61;
    QTest::newRow("student in the cloud") << 2 << 0 << true << QString() << 0 << 60;
    QTest::newRow("student's task launch") << 2 << 0 << true << task << 0 << 63;
    QTest::newRow("student's task view launch") << 2 << 0 << true << view << 0 << 63;
    QTest::newRow("student's plain launch") << 2 << 0 << true << plain << 0 << 61;
    QTest::newRow("grader at school") << 2 << 1 << false << QString() << 0 << 61;
    QTest::newRow("grader in the cloud") << 2 << 1 << true << QString() << 0 << 49;
    QTest::newRow("grader, launch kind 2") << 2 << 1 << false << QString() << 2 << 49;
    QTest::newRow("grading launch") << 2 << 1 << true << grading << 0 << 49;
    QTest::newRow("grading launch with exams") << 2 << 1 << true << gradeListed << 0 << 63;
    QTest::newRow("teacher at school") << 2 << 3 << false << QString() << 0 << 61;
    QTest::newRow("teacher in the cloud") << 2 << 3 << true << QString() << 0 << 26;
    QTest::newRow("teacher's task launch") << 2 << 3 << true << task << 0 << 24;
    QTest::newRow("teacher's syllabus launch") << 2 << 3 << true << syllabus << 0 << 15;
    QTest::newRow("teacher's plain launch") << 2 << 3 << true << plain << 0 << 61;
    QTest::newRow("administration application") << 0 << 0 << false << QString() << 0 << 26;
}

void TstMainPages::startPageFollowsUserAndLaunch()
{
    QFETCH(int, appNum);
    QFETCH(int, access);
    QFETCH(bool, cloud);
    QFETCH(QString, launch);
    QFETCH(int, launchKind);
    QFETCH(int, pageId);

    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(appNum, QStringLiteral("Zentoria"));
    settings->mDatabaseCloud = cloud;
    if (!launch.isEmpty()) {
        settings->mLtiSession = true;
        TLtiLaunch::parse(settings->mLtiLaunch, launch);
    }
    signIn(2, 5, TUserAccessLevel(access));
    TMainPages pages(mSession.get(), QStringLiteral("logo"), QStringLiteral("wordmark"), nullptr);
    pages.showStartPage(launchKind, false);

    QVERIFY(pages.currentPage());
    QCOMPARE(pages.currentPage()->pageId(), pageId);
    if (QAction *button = pages.toolBarAction(pageId))
        QVERIFY(button->isChecked());
    QVERIFY(pages.pageStack()->isEnabled());
    QVERIFY(pages.normalToolBar()->isEnabled());
}

void TstMainPages::startPageStillToComeGivesWayToHome_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<QString>("launch");
    QTest::addColumn<int>("missing");

    QTest::newRow("teacher in the cloud, no people page") << 3 << QString() << int(ADMIN_USER_CLASS);
    QTest::newRow("grader in the cloud, no grading page") << 1 << QString() << int(ADMIN_GRADING);
    QTest::newRow("teacher's task launch, no tests page")
        << 3 << QStringLiteral("<lti custom_resource_task='1' resource_link_id='a'/>") << int(ADMIN_COURSE_TEST);
}

// The start page the user's level calls for is not in the program yet: the user lands on
// Home, and no box says so.
void TstMainPages::startPageStillToComeGivesWayToHome()
{
    QFETCH(int, access);
    QFETCH(QString, launch);
    QFETCH(int, missing);

    // The registration goes with the factory that replaced it.
    { TTestPageFactory standIn(missing, missing, true, true); }
    mUnregistered.append(missing);
    QVERIFY(!TAdminPageFactory::find(missing));

    TProgramSettings *settings = TProgramSettings::instance();
    settings->mDatabaseCloud = true;
    if (!launch.isEmpty()) {
        settings->mLtiSession = true;
        TLtiLaunch::parse(settings->mLtiLaunch, launch);
    }
    signIn(2, 5, TUserAccessLevel(access));
    TMainPages pages(mSession.get(), QStringLiteral("logo"), QStringLiteral("wordmark"), nullptr);
    TMessageBoxCatcher boxes;
    pages.showStartPage(0, false);
    QCOMPARE(boxes.seen, QStringList());
    QVERIFY(pages.currentPage());
    QCOMPARE(pages.currentPage()->pageId(), int(STUDENT_HOME_PAGE));
    QVERIFY(pages.toolBarAction(STUDENT_HOME_PAGE)->isChecked());
    QVERIFY(pages.pageStack()->isEnabled());
}

// Each sign-in tells the student's new home page whether the local database stands in for
// the network one.
void TstMainPages::homePageLearnsOfTheLocalFallback()
{
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
    signIn(2, 5, TUserAccessLevel::Student);
    TMainPages pages(mSession.get(), QStringLiteral("logo"), QStringLiteral("wordmark"), nullptr);
    for (const bool fallback : {true, false}) {
        pages.showStartPage(0, fallback);
        auto *home = qobject_cast<TMainPageStudentHome *>(pages.currentPage());
        QVERIFY(home);
        QCOMPARE(home->localFallbackUsed(), fallback);
    }
}

void TstMainPages::toolBarOnlyIdsNeverChangeThePage()
{
    TMainPages pages(mSession.get(), QStringLiteral("logo"), QStringLiteral("wordmark"), nullptr);
    // Help without a page has nothing to show.
    QVERIFY(pages.showPage(MAIN_TOOLBAR_HELP));
    QVERIFY(!pages.currentPage());
    QVERIFY(pages.showPage(LeavablePageId));
    TAdminPage *shown = pages.currentPage();
    QVERIFY(pages.showPage(MAIN_TOOLBAR_SETTINGS));
    QCOMPARE(pages.currentPage(), shown);
    QCOMPARE(static_cast<TTestPage *>(shown)->scrapeCount, 0);
}

void TstMainPages::refusedPagesLeaveTheScreenAlone_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QString>("message");

    QTest::newRow("not registered") << 97 << QStringLiteral("Page id 97 has not been registered.");
    QTest::newRow("not made") << NullPageId << QStringLiteral("Page id 95 has not been created.");
    QTest::newRow("another page id") << MismatchPageId << QStringLiteral("Button id 93 does not match page id 91.");
}

void TstMainPages::refusedPagesLeaveTheScreenAlone()
{
    QFETCH(int, pageId);
    QFETCH(QString, message);

    TMainPages pages(mSession.get(), QStringLiteral("logo"), QStringLiteral("wordmark"), nullptr);
    QVERIFY(pages.showPage(BLANK_PAGE));
    TAdminPage *shown = pages.currentPage();
    const int stacked = pages.pageStack()->count();
    {
        TMessageBoxCatcher catcher;
        QVERIFY(!pages.showPage(pageId));
        QCOMPARE(catcher.texts, QStringList{message});
    }
    QCOMPARE(pages.currentPage(), shown);
    QCOMPARE(pages.pageStack()->count(), stacked);
    // The mismatching page's own id was not recorded either.
    QVERIFY(!pages.page(pageId));
    QVERIFY(!pages.page(LeavablePageId));
    QVERIFY(pages.toolBarAction(BLANK_PAGE)->isChecked());
}

void TstMainPages::pageThatKeepsTheScreenUnchecksTheClickedButton()
{
    TMainPages pages(mSession.get(), QStringLiteral("logo"), QStringLiteral("wordmark"), nullptr);
    pages.setMainInteractive(true);
    QVERIFY(pages.showPage(StubbornPageId));
    auto *stubborn = static_cast<TTestPage *>(pages.currentPage());
    QAction *practise = pages.toolBarAction(STUDENT_PRACTISE_PAGE);
    practise->trigger();
    QCOMPARE(pages.currentPage(), stubborn);
    QCOMPARE(stubborn->scrapeCount, 1);
    QVERIFY(!practise->isChecked());
    QVERIFY(!pages.page(STUDENT_PRACTISE_PAGE));
    QVERIFY(!pages.canLeavePage());

    // Nor does the settings menu run an entry while the page keeps the screen.
    QSignalSpy admin(&pages, &TMainPages::showAdmin);
    pages.settingsActionTriggered(pages.settingsMenu()->soundAction());
    QVERIFY(admin.isEmpty());

    stubborn->leavable = true;
    pages.settingsActionTriggered(pages.settingsMenu()->soundAction());
    QCOMPARE(admin.size(), 1);
    QCOMPARE(admin.at(0).at(0).toInt(), 21);
    practise->trigger();
    QCOMPARE(pages.currentPage(), pages.page(STUDENT_PRACTISE_PAGE));
    QVERIFY(practise->isChecked());
    QVERIFY(pages.canLeavePage());
}

void TstMainPages::clickingTheShownPageKeepsItCurrent()
{
    TMainPages pages(mSession.get(), QStringLiteral("logo"), QStringLiteral("wordmark"), nullptr);
    pages.setMainInteractive(true);
    pages.toolBarAction(STUDENT_PRACTISE_PAGE)->trigger();
    TAdminPage *practise = pages.currentPage();
    QVERIFY(practise);
    QVERIFY(pages.practisePage());
    pages.toolBarAction(STUDENT_PRACTISE_PAGE)->trigger();
    QCOMPARE(pages.currentPage(), practise);
    QVERIFY(pages.toolBarAction(STUDENT_PRACTISE_PAGE)->isChecked());

    // Switching back and forth keeps one page object per id and one check mark.
    QVERIFY(pages.showPage(BLANK_PAGE));
    QVERIFY(!pages.toolBarAction(STUDENT_PRACTISE_PAGE)->isChecked());
    QVERIFY(pages.showPage(STUDENT_PRACTISE_PAGE));
    QCOMPARE(pages.currentPage(), practise);
    QVERIFY(!pages.toolBarAction(BLANK_PAGE)->isChecked());
    QCOMPARE(pages.pageStack()->currentWidget(), practise->parentWidget());
}

void TstMainPages::boxPageMinimumHeight_data()
{
    QTest::addColumn<int>("stackHeight");
    QTest::addColumn<int>("minimumHeight");

    QTest::newRow("700") << 700 << 540;
    QTest::newRow("800") << 800 << 540;
    QTest::newRow("850, 60 % is less") << 850 << 540;
    QTest::newRow("1000") << 1000 << 600;
}

void TstMainPages::boxPageMinimumHeight()
{
    QFETCH(int, stackHeight);
    QFETCH(int, minimumHeight);

    TMainPages pages(mSession.get(), QStringLiteral("logo"), QStringLiteral("wordmark"), nullptr);
    pages.resize(800, stackHeight + 200);
    pages.show();
    pages.pageStack()->setFixedHeight(stackHeight);
    QVERIFY(QTest::qWaitForWindowExposed(&pages));
    QCOMPARE(pages.pageStack()->height(), stackHeight);
    QVERIFY(pages.showPage(BoxPageId));
    TAdminPage *page = pages.currentPage();
    QCOMPARE(page->minimumHeight(), minimumHeight);
    QCOMPARE(page->frameShape(), QFrame::Box);
    QCOMPARE(page->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);

    // An expandable page fills the stack with no minimum of its own.
    QVERIFY(pages.showPage(LeavablePageId));
    QCOMPARE(pages.currentPage()->minimumHeight(), 0);
    QCOMPARE(pages.currentPage()->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
}

void TstMainPages::pageRequestsAreRelayed()
{
    TMainPages pages(mSession.get(), QStringLiteral("logo"), QStringLiteral("wordmark"), nullptr);
    QSignalSpy admin(&pages, &TMainPages::showAdmin);
    QSignalSpy copyright(&pages, &TMainPages::showCopyright);
    QVERIFY(pages.showPage(LeavablePageId));
    // The new page's copyright line is asked for a moment later.
    QVERIFY(copyright.wait(1000));
    TAdminPage *page = pages.currentPage();
    Q_EMIT page->showAdmin(13, 2, 7);
    QCOMPARE(admin.size(), 1);
    QCOMPARE(admin.at(0).at(0).toInt(), 13);
    QCOMPARE(admin.at(0).at(1).toULongLong(), 2ULL);
    QCOMPARE(admin.at(0).at(2).toInt(), 7);

    copyright.clear();
    page->setCopyright(QStringLiteral("(c) Sample"));
    QCOMPARE(copyright.size(), 1);
    QCOMPARE(pages.currentCopyright(), QStringLiteral("(c) Sample"));

    QSignalSpy form(&pages, &TMainPages::showAdminForm);
    Q_EMIT page->showAdminForm(nullptr, true);
    QCOMPARE(form.size(), 1);
    QCOMPARE(form.at(0).at(1).toBool(), true);

    // The settings menu's requests travel the same way.
    Q_EMIT pages.settingsMenu()->showAdmin(21, 0, 0);
    QCOMPARE(admin.size(), 2);
    QCOMPARE(admin.at(1).at(0).toInt(), 21);
}

void TstMainPages::clearPagesForgetsEveryPage()
{
    TMainPages pages(mSession.get(), QStringLiteral("logo"), QStringLiteral("wordmark"), nullptr);
    QVERIFY(pages.showPage(STUDENT_PRACTISE_PAGE));
    QPointer<TAdminPage> practise = pages.currentPage();
    QVERIFY(practise->isVisibleTo(&pages));
    pages.clearPages();
    // Gone from the screen at once, before the deletion comes.
    QVERIFY(practise);
    QVERIFY(!practise->isVisibleTo(&pages));
    QVERIFY(!pages.currentPage());
    QVERIFY(!pages.practisePage());
    QVERIFY(pages.currentCopyright().isEmpty());
    QVERIFY(pages.canLeavePage());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!practise);
    // A page shown again is a new one.
    QVERIFY(pages.showPage(STUDENT_PRACTISE_PAGE));
    QVERIFY(pages.practisePage());
}

void TstMainPages::retranslateKeepsTheCurrentButtonChecked()
{
    TMainPages pages(mSession.get(), QStringLiteral("logo"), QStringLiteral("wordmark"), nullptr);
    QVERIFY(pages.showPage(LeavablePageId));
    QVERIFY(pages.showPage(BLANK_PAGE));
    auto *other = static_cast<TTestPage *>(pages.page(LeavablePageId));
    TStubTranslator translator({{{"TMainPages", "Help"}, QStringLiteral("Hilfe")},
                                {{"TAdminPage", "Practice"}, QStringLiteral("Üben")},
                                {{"TMainPageSettingsMenu", "About"}, QStringLiteral("Info")}});
    QCoreApplication::installTranslator(&translator);
    pages.retranslate();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(pages.toolBarAction(MAIN_TOOLBAR_HELP)->text(), QStringLiteral("Hilfe"));
    QCOMPARE(pages.toolBarAction(STUDENT_PRACTISE_PAGE)->text(), QStringLiteral("Üben"));
    QCOMPARE(pages.settingsMenu()->aboutAction()->text(), QStringLiteral("Info"));
    QVERIFY(pages.toolBarAction(BLANK_PAGE)->isChecked());
    QVERIFY(!pages.toolBarAction(STUDENT_PRACTISE_PAGE)->isChecked());
    // Every made page is refreshed, not only the shown one.
    QCOMPARE(other->refreshCount, 1);
}

void TstMainPages::logoHidesWhenTheRowIsTooNarrow()
{
    TMainPages pages(mSession.get(), QStringLiteral("logo"), QStringLiteral("wordmark"), nullptr);
    QPixmap logo(120, 40);
    logo.fill(Qt::red);
    pages.logo()->setImagePixmap(logo);
    QPixmap wordmark(200, 40);
    wordmark.fill(Qt::blue);
    pages.wordmark()->setImagePixmap(wordmark);
    const int toolBarWidth = pages.toolBarStack()->sizeHint().width();

    pages.resize(toolBarWidth + 200 + 20, 600);
    pages.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pages));
    QVERIFY(!pages.logo()->isVisible());
    QVERIFY(pages.wordmark()->isVisible());

    pages.resize(toolBarWidth + 200 + 120 + 200, 600);
    QTRY_VERIFY(pages.logo()->isVisible());
    QVERIFY(pages.wordmark()->isVisible());
}

void TstMainPages::productPicturesFillTheRow()
{
    TMainPages pages(mSession.get(), QStringLiteral("Zentoria-Hero-DARK-RGB_8bit"),
                     QStringLiteral("header_wordmark_zen"), nullptr);
    const QPixmap logo(QStringLiteral(":/images/main_toolbar/Zentoria-Hero-DARK-RGB_8bit.png"));
    QVERIFY(!logo.isNull());
    QVERIFY(!QPixmap(QStringLiteral(":/images/main_toolbar/Zentoria-Hero-DARK-RGB_8bit@2x.png")).isNull());
    const QPixmap wordmark(QStringLiteral(":/images/main_toolbar/header_wordmark_zen.svg"));
    QVERIFY(!wordmark.isNull());
    QCOMPARE(pages.logo()->sizeHint(), logo.size());
    QCOMPARE(pages.wordmark()->sizeHint(), wordmark.size());
    // Both stay within the toolbar row's height, so that they do not stretch the row.
    QVERIFY(logo.height() <= pages.toolBarStack()->sizeHint().height());
    QVERIFY(wordmark.height() <= pages.toolBarStack()->sizeHint().height());
}

void TstMainPages::buttonPicturesFollowStateAndProduct_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QString>("highlight");

    const QString blue = QStringLiteral("#3399ff");
    const QString green = QStringLiteral("#66cc00");
    QTest::newRow("Zentoria home") << 2 << int(STUDENT_HOME_PAGE) << blue;
    QTest::newRow("Zentoria practice") << 2 << int(STUDENT_PRACTISE_PAGE) << blue;
    QTest::newRow("Zentoria settings") << 2 << int(MAIN_TOOLBAR_SETTINGS) << blue;
    QTest::newRow("Zentoria help") << 2 << int(MAIN_TOOLBAR_HELP) << blue;
    QTest::newRow("Yarvela home") << 1 << int(STUDENT_HOME_PAGE) << green;
    QTest::newRow("Yarvela practice") << 1 << int(STUDENT_PRACTISE_PAGE) << green;
    QTest::newRow("Yarvela help") << 1 << int(MAIN_TOOLBAR_HELP) << green;
    QTest::newRow("administration settings") << 0 << int(MAIN_TOOLBAR_SETTINGS) << blue;
}

void TstMainPages::buttonPicturesFollowStateAndProduct()
{
    QFETCH(int, appNum);
    QFETCH(int, pageId);
    QFETCH(QString, highlight);

    TProgramSettings::instance()->initApplication(appNum, QStringLiteral("Zentoria"));
    TMainPages pages(mSession.get(), QStringLiteral("logo"), QStringLiteral("wordmark"), nullptr);
    QAction *action = pages.toolBarAction(pageId);
    QVERIFY(action);
    const QIcon icon = action->icon();
    QCOMPARE(pictureColour(icon, QIcon::Normal, QIcon::Off), QStringLiteral("#ffffff"));
    QCOMPARE(pictureColour(icon, QIcon::Normal, QIcon::On), highlight);
    QCOMPARE(pictureColour(icon, QIcon::Active, QIcon::Off), highlight);
    QCOMPARE(pictureColour(icon, QIcon::Disabled, QIcon::Off), QStringLiteral("#8c8c8c"));
}

void TstMainPages::everyIconNameHasItsFourPictures_data()
{
    QTest::addColumn<QString>("name");
    // The names the administration pages register their buttons under, and the toolbar's own.
    for (const char *name : {"user", "syallabus", "reports", "courses - internal", "courses", "tests", "people",
                             "library", "topic", "notation", "html_viewer", "topic_group", "messages", "grading",
                             "home", "practice", "settings", "help"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TstMainPages::everyIconNameHasItsFourPictures()
{
    QFETCH(QString, name);
    const QList<QPair<QString, QString>> states = {{QStringLiteral("white"), QStringLiteral("#ffffff")},
                                                   {QStringLiteral("blue"), QStringLiteral("#3399ff")},
                                                   {QStringLiteral("green"), QStringLiteral("#66cc00")},
                                                   {QStringLiteral("grey"), QStringLiteral("#8c8c8c")}};
    for (const auto &[state, colour] : states) {
        const QString file = QStringLiteral(":/images/main_toolbar/%1-%2.svg").arg(name, state);
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        QCOMPARE(pictureColour(QIcon(file), QIcon::Normal, QIcon::Off), colour);
    }
}

void TstMainPages::interactiveAndToolBarSwitches()
{
    TMainPages pages(mSession.get(), QStringLiteral("logo"), QStringLiteral("wordmark"), nullptr);
    pages.setMainInteractive(true);
    QVERIFY(pages.pageStack()->isEnabled());

    // A runner starts: nothing can be clicked, then its toolbar takes over.
    pages.setMainInteractive(false);
    pages.showNormalToolBarEnable(false);
    QVERIFY(!pages.normalToolBar()->isEnabled());
    pages.showActivityToolBar();
    QCOMPARE(pages.toolBarStack()->currentWidget(), pages.activityToolBar());
    QVERIFY(pages.activityToolBar()->isEnabled());
    pages.showNormalToolBar();
    QCOMPARE(pages.toolBarStack()->currentWidget(), pages.normalToolBar());
    QVERIFY(!pages.normalToolBar()->isEnabled());
    QVERIFY(!pages.pageStack()->isEnabled());

    // The runner is done.
    pages.setMainInteractive(true);
    QVERIFY(pages.normalToolBar()->isEnabled());
    QVERIFY(pages.pageStack()->isEnabled());
}

void TstMainPages::toolBarRowKeepsItsHeight_data()
{
    QTest::addColumn<bool>("levelButtons");

    QTest::newRow("supplied level") << true;
    QTest::newRow("custom level") << false;
}

// The pages stay where they are under the toolbar row while an activity starts, runs with
// the level buttons or without them (a custom level offers none), and ends: the row has one
// height whichever toolbar it shows and whatever the activity toolbar shows.
void TstMainPages::toolBarRowKeepsItsHeight()
{
    QFETCH(bool, levelButtons);
    signIn(2, 5, TUserAccessLevel(0));
    TMainPages pages(mSession.get(), QStringLiteral("logo"), QStringLiteral("wordmark"), nullptr);
    pages.showStartPage(0, false);
    pages.resize(1200, 700);
    pages.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pages));
    // The pages' top once every layout has been done, as the event loop would do them: a
    // layout that changes its size asks its parent's for another pass.
    const auto pagesTop = [&pages] {
        for (int pass = 0; pass < 8; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return pages.findChild<QFrame *>(QStringLiteral("mainPagesFrame"))->y();
    };
    const int before = pagesTop();
    QVERIFY(before > 0);

    TActivityStatus status;
    status.title = QStringLiteral("Chords");
    status.subtitle = levelButtons ? QStringLiteral("The four triads") : QStringLiteral("Custom Level");
    status.countText = QStringLiteral("Questions: 0");
    status.showLevelButtons = levelButtons;
    status.showTempo = true;
    status.showSpeaker = true;
    pages.activityToolBar()->setStatus(status);
    pages.showActivityToolBar();
    QCOMPARE(pagesTop(), before);

    // The next question's status, and one with the level buttons the other way, while the
    // activity toolbar shows.
    status.countText = QStringLiteral("Questions: 1");
    status.scoreText = QStringLiteral("Score: 1 / 1 = 100%");
    pages.activityToolBar()->setStatus(status);
    QCOMPARE(pagesTop(), before);
    status.showLevelButtons = !levelButtons;
    pages.activityToolBar()->setStatus(status);
    QCOMPARE(pagesTop(), before);

    pages.showNormalToolBar();
    QCOMPARE(pagesTop(), before);
}

QTEST_MAIN(TstMainPages)
#include "tst_main_pages.moc"
