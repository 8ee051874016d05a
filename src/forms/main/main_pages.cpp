#include "forms/main/main_pages.h"

#include "application/course_runner/activity_tool_bar.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "forms/main/main_page_practise.h"
#include "forms/main/main_page_settings_menu.h"
#include "forms/main/main_page_student_home.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page.h"
#include "widget/admin/admin_page_factory.h"
#include "widget/controls/label_widget.h"
#include "widget/forms/dpi_scale.h"
#include "widget/progress/long_running_task.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QIcon>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <cmath>

Q_LOGGING_CATEGORY(lcMainPages, "kd.main_pages")

namespace {

QString toolBarImagePath(const QString &file)
{
    return QStringLiteral(":/images/main_toolbar/") + file;
}

// Rounded to the nearest integer, halves away from zero.
int scaled(int size, double factor)
{
    return int(std::lround(size * factor));
}

} // namespace

TMainPages::TMainPages(TAppSession *session, const QString &logoName, const QString &wordmarkName, QWidget *parent)
    : QFrame(parent)
    , IMessageRoutines(this)
    , mSession(session)
{
    setFrameStyle(QFrame::NoFrame);
    setObjectName(QStringLiteral("mainPages"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBarRow(logoName, wordmarkName);
    layout->addWidget(mToolBarArea);

    mPageFrame = new QFrame(this);
    mPageFrame->setObjectName(QStringLiteral("mainPagesFrame"));
    auto *frameLayout = new QVBoxLayout(mPageFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    mPageStack = new QStackedWidget(mPageFrame);
    mPageStack->setObjectName(QStringLiteral("mainPagesStack"));
    frameLayout->addWidget(mPageStack);
    layout->addWidget(mPageFrame);

    mSettingsMenu = new TMainPageSettingsMenu(mSession, this);
    mSettingsMenu->setObjectName(QStringLiteral("mainPageSettingsMenu"));
    connect(mSettingsMenu, &TMainPageSettingsMenu::showAdmin, this, &TMainPages::showAdmin);
    connect(mSettingsMenu, &QMenu::triggered, this, &TMainPages::settingsActionTriggered);

    buildToolBar();

    if (mSession) {
        connect(mSession, &TAppSession::topicsReloaded, this, &TMainPages::refreshTopics);
        connect(mSession, &TAppSession::syllabiReloaded, this, &TMainPages::refreshSyllabi);
        mSession->setMainPageWidget(mPageFrame);
    }
    setMainInteractive(false);
}

TMainPages::~TMainPages() = default;

void TMainPages::buildToolBarRow(const QString &logoName, const QString &wordmarkName)
{
    mToolBarArea = new QWidget(this);
    mToolBarArea->setObjectName(QStringLiteral("mainPagesToolBarArea"));
    mToolBarArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(mToolBarArea);
    row->setContentsMargins(0, 0, 0, 0);

    mToolBarStack = new QStackedWidget(mToolBarArea);
    mToolBarStack->setObjectName(QStringLiteral("mainPagesToolBarStack"));
    mToolBarStack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    mToolBar = new QToolBar(mToolBarStack);
    mToolBar->setObjectName(QStringLiteral("mainPagesToolBar"));
    mToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const double factor = dpiScaleForWidget(this);
    mToolBar->setIconSize(QSize(scaled(28, factor), scaled(28, factor)));
    mToolBarStack->addWidget(mToolBar);

    auto *spacer = new QWidget(mToolBarArea);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    const QString suffix = factor >= 2.0 ? QStringLiteral("@2x") : QString();
    mLogo = new TLabelWidget(mToolBarArea);
    mLogo->setObjectName(QStringLiteral("mainPagesToolBarLogo"));
    QPixmap logo(toolBarImagePath(QStringLiteral("%1%2.png").arg(logoName, suffix)));
    if (!logo.isNull()) {
        logo.setDevicePixelRatio(1);
        mLogo->setImagePixmap(logo);
    }
    mWordmark = new TLabelWidget(mToolBarArea);
    mWordmark->setObjectName(QStringLiteral("mainPagesToolBarWordmark"));
    const QPixmap wordmark(toolBarImagePath(QStringLiteral("%1.svg").arg(wordmarkName)));
    if (!wordmark.isNull())
        mWordmark->setImagePixmap(wordmark);

    row->addWidget(mToolBarStack);
    row->addWidget(spacer);
    row->addWidget(mLogo);
    row->addWidget(mWordmark);

    // The runners' toolbar takes the second place of the stack.
    mActivityToolBar = new TActivityToolBar(mToolBarStack);
    mToolBarStack->addWidget(mActivityToolBar);

    for (int i = 0; i < mToolBarStack->count(); ++i)
        mToolBarPolicies.append(mToolBarStack->widget(i)->sizePolicy());
    connect(mToolBarStack, &QStackedWidget::currentChanged, this, &TMainPages::fitToolBarStackToCurrent);
    fitToolBarStackToCurrent();
}

void TMainPages::fitToolBarStackToCurrent()
{
    // A stack's size is that of its largest widget in each direction whose policy there is not
    // Ignored. The hidden toolbar's width does not count; its height does, so that the row
    // keeps one height when a runner's toolbar takes over and when it hands back.
    for (int i = 0; i < mToolBarStack->count(); ++i) {
        const QSizePolicy policy = mToolBarPolicies.value(i);
        mToolBarStack->widget(i)->setSizePolicy(
            i == mToolBarStack->currentIndex() ? policy : QSizePolicy(QSizePolicy::Ignored, policy.verticalPolicy()));
    }
}

void TMainPages::addToolBarButton(int pageId, bool enabled, bool visible)
{
    QString name;
    QString text;
    if (pageId == MAIN_TOOLBAR_HELP) {
        name = QStringLiteral("help");
        text = QCoreApplication::translate("TMainPages", "Help");
    } else if (pageId == MAIN_TOOLBAR_SETTINGS) {
        name = QStringLiteral("settings");
        text = QCoreApplication::translate("TMainPages", "Settings");
    } else {
        const TAdminPageFactory *factory = TAdminPageFactory::find(pageId);
        if (!factory) {
            mPagesToCome.append(pageId);
            return;
        }
        name = factory->key();
        text = QCoreApplication::translate("TAdminPage", factory->caption());
    }

    const QString colour = TProgramSettings::instance()->appNum() == 1 ? QStringLiteral("green")
                                                                         : QStringLiteral("blue");
    const QString base = toolBarImagePath(name);
    QIcon icon;
    const auto addFile = [&icon](const QString &file, QIcon::Mode mode, QIcon::State state) {
        // A missing picture leaves the button without it.
        if (QFileInfo::exists(file))
            icon.addFile(file, QSize(), mode, state);
    };
    addFile(QStringLiteral("%1-white.svg").arg(base), QIcon::Normal, QIcon::Off);
    addFile(QStringLiteral("%1-%2.svg").arg(base, colour), QIcon::Normal, QIcon::On);
    addFile(QStringLiteral("%1-%2.svg").arg(base, colour), QIcon::Active, QIcon::Off);
    addFile(QStringLiteral("%1-grey.svg").arg(base), QIcon::Disabled, QIcon::Off);

    auto *action = new QAction(icon, text, this);
    action->setIconText(text);
    action->setData(pageId);
    action->setCheckable(pageId != MAIN_TOOLBAR_HELP);
    action->setEnabled(enabled);
    action->setChecked(mCurrentPage && mCurrentPage->pageId() == pageId);
    connect(action, &QAction::triggered, this, &TMainPages::actionTriggered);
    mActions.insert(pageId, action);
    mToolBar->addAction(action);
    action->setVisible(visible);

    if (auto *button = qobject_cast<QToolButton *>(mToolBar->widgetForAction(action))) {
        button->setObjectName(QStringLiteral("toolbtn_") + name);
        button->setProperty("style", QStringLiteral("mainToolbarButton"));
        button->setToolTip(QString());
        if (pageId == MAIN_TOOLBAR_SETTINGS) {
            button->setMenu(mSettingsMenu);
            button->setPopupMode(QToolButton::InstantPopup);
        }
    }
}

void TMainPages::buildToolBar()
{
    const QList<QAction *> old = mActions.values();
    mActions.clear();
    mPagesToCome.clear();
    mToolBar->clear();
    // A rebuild may run from inside an action's own signal.
    for (QAction *action : old)
        action->deleteLater();

    const TProgramSettings *settings = TProgramSettings::instance();
    const bool adminApp = settings->appNum() == 0;
    const bool signedIn = mSession && mSession->isUserLoggedIn();
    const auto access = [this](TUserAccessLevel level) { return !mSession || mSession->userHasAccess(level); };
    const bool gradingLaunch = settings->mLtiSession && settings->mLtiLaunch.resourceGrading();

    addToolBarButton(BLANK_PAGE, true, false);
    if (!adminApp && !gradingLaunch) {
        addToolBarButton(STUDENT_HOME_PAGE, signedIn, true);
        addToolBarButton(STUDENT_PRACTISE_PAGE, true, true);
        mToolBar->addSeparator();
    }
    if (adminApp || access(TUserAccessLevel::Assistant) || !signedIn) {
        for (const int id : {ADMIN_USER_CLASS, ADMIN_SCHOOL_MESSAGES, ADMIN_SYLLABUS, ADMIN_COURSE_TEST,
                             ADMIN_COURSE_COURSE})
            addToolBarButton(id, true, true);
    }
    if (adminApp || access(TUserAccessLevel::Grader) || !signedIn)
        addToolBarButton(ADMIN_GRADING, true, true);
    const bool groupB = adminApp || access(TUserAccessLevel::Assistant) || !signedIn;
    if (groupB) {
        addToolBarButton(ADMIN_REPORT, true, true);
        addToolBarButton(ADMIN_CONTENT_FILE, true, true);
        if (adminApp)
            addToolBarButton(ADMIN_COURSE_FULL, true, true);
        if (access(TUserAccessLevel::Teacher))
            addToolBarButton(ADMIN_NOTATION_EDITOR, true, true);
        if (adminApp)
            addToolBarButton(ADMIN_WEBKIT_VIEWER, true, true);
        mToolBar->addSeparator();
    }
    addToolBarButton(MAIN_TOOLBAR_SETTINGS, true, true);
    addToolBarButton(MAIN_TOOLBAR_HELP, true, true);
}

void TMainPages::actionTriggered()
{
    const auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const int pageId = action->data().toInt();
    qCDebug(lcMainPages) << "actionTriggered: pageId" << pageId;
    showPage(pageId);
}

bool TMainPages::showPage(int pageId)
{
    qCDebug(lcMainPages) << "showPage: pageId" << pageId;
    if (pageId == MAIN_TOOLBAR_HELP) {
        if (mCurrentPage)
            mCurrentPage->helpRequested();
        return true;
    }
    if (pageId == MAIN_TOOLBAR_SETTINGS)
        return true;
    if (mCurrentPage && !mCurrentPage->scrapePage()) {
        if (QAction *action = mActions.value(pageId); action && pageId != mCurrentPage->pageId())
            action->setChecked(false);
        return false;
    }
    if (mPages.contains(pageId)) {
        switchToPage(pageId);
        Q_EMIT showCopyright();
        return true;
    }

    qCDebug(lcMainPages) << "showPage: creating page";
    TAdminPage *page = nullptr;
    {
        const bool cloud = TProgramSettings::instance()->isCloud();
        TLongRunningTask task(cloud, this, tr("Loading information"), true, 500);
        TAdminPageFactory *factory = TAdminPageFactory::find(pageId);
        if (!factory) {
            warning(tr("Page id %1 has not been registered.").arg(pageId));
            return false;
        }
        page = factory->createPage(mSession, mPageStack);
        if (!page) {
            warning(tr("Page id %1 has not been created.").arg(pageId));
            return false;
        }
        if (page->pageId() != pageId) {
            page->hide();
            page->deleteLater();
            warning(tr("Button id %1 does not match page id %2.").arg(pageId).arg(page->pageId()));
            return false;
        }
    }
    connect(page, &TAdminPage::showCopyright, this, &TMainPages::showCopyright);
    connect(page, &TAdminPage::showAdmin, this, &TMainPages::showAdmin);
    connect(page, &TAdminPage::showAdminForm, this, &TMainPages::showAdminForm);
    placePage(page, mPageStack->height());
    QTimer::singleShot(10, this, &TMainPages::showCopyright);
    return true;
}

void TMainPages::placePage(TAdminPage *page, int availableHeight)
{
    QWidget *focus = page->focusWidget();
    auto *layout = new QVBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    if (page->expandable()) {
        page->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        if (page->layout())
            page->layout()->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page, 1);
    } else {
        page->setFrameShape(QFrame::Box);
        page->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
        if (page->layout())
            page->layout()->setContentsMargins(-1, -1, -1, -1);
        qCWarning(lcMainPages) << "main screen available height" << availableHeight;
        const int minimumHeight = availableHeight <= 800 ? 540 : qMax(540, availableHeight * 60 / 100);
        if (page->minimumHeight() < minimumHeight)
            page->setMinimumHeight(minimumHeight);
        auto *above = new QFrame;
        above->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        above->setMinimumSize(1, 1);
        auto *below = new QFrame;
        below->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        below->setMinimumSize(1, 1);
        layout->addWidget(above, 30);
        layout->addWidget(page, 0, Qt::AlignCenter);
        layout->addWidget(below, 70);
    }
    auto *wrapper = new QWidget(mPageStack);
    wrapper->setLayout(layout);
    mPageStack->addWidget(wrapper);
    if (focus)
        focus->setFocus();
    mPages.insert(page->pageId(), page);
    if (page->pageId() == STUDENT_PRACTISE_PAGE)
        mPractisePage = qobject_cast<TMainPagePractise *>(page);
    if (auto *home = qobject_cast<TMainPageStudentHome *>(page))
        home->setLocalFallbackUsed(mLocalFallback);
    switchToPage(page->pageId());
}

TAdminPage *TMainPages::switchToPage(int pageId)
{
    TAdminPage *page = mPages.value(pageId);
    if (!page)
        return nullptr;
    if (mCurrentPage) {
        if (QAction *action = mActions.value(mCurrentPage->pageId()))
            action->setChecked(false);
    }
    if (QAction *action = mActions.value(pageId))
        action->setChecked(true);
    mPageStack->setCurrentWidget(page->parentWidget());
    mCurrentPage = page;
    return page;
}

void TMainPages::setMainInteractive(bool interactive)
{
    qCDebug(lcMainPages) << "setMainInteractive:" << interactive;
    mPageStack->setEnabled(interactive);
    if (QWidget *toolBar = mToolBarStack->currentWidget())
        toolBar->setEnabled(interactive);
    if (interactive)
        showNormalToolBarEnable(true);
}

void TMainPages::settingsActionTriggered(QAction *action)
{
    if (mCurrentPage && !mCurrentPage->scrapePage())
        return;
    mSettingsMenu->handleAction(action);
}

void TMainPages::refreshSyllabi()
{
    if (mPractisePage)
        mPractisePage->refreshSyllabi(true);
}

void TMainPages::refreshTopics()
{
    if (mPractisePage)
        mPractisePage->refreshTopics();
}

void TMainPages::showNormalToolBar()
{
    mToolBarStack->setCurrentWidget(mToolBar);
}

void TMainPages::showNormalToolBarEnable(bool enabled)
{
    mToolBarStack->setCurrentWidget(mToolBar);
    mToolBar->setEnabled(enabled);
}

void TMainPages::showActivityToolBar()
{
    mToolBarStack->setCurrentWidget(mActivityToolBar);
    mActivityToolBar->setEnabled(true);
}

void TMainPages::clearPages()
{
    mCurrentPage = nullptr;
    mPractisePage = nullptr;
    const QList<TAdminPage *> pages = mPages.values();
    mPages.clear();
    // Hidden at once: a dialog's event loop (the next sign-in's) does not delete them, and
    // they must not show one user's data to the next.
    for (TAdminPage *page : pages) {
        page->hide();
        page->deleteLater();
    }
}

void TMainPages::hideToolBarButtons()
{
    for (QAction *action : mToolBar->actions())
        action->setVisible(false);
}

int TMainPages::startPageId(int launchKind) const
{
    const TProgramSettings *settings = TProgramSettings::instance();
    const TLtiLaunch &launch = settings->mLtiLaunch;
    const bool lti = settings->mLtiSession;
    const bool cloudLike = settings->isCloud() || launchKind == 2;
    const bool signedIn = mSession && mSession->isUserLoggedIn();
    const bool student = mSession && mSession->isStudentLoggedIn();
    const auto access = [this](TUserAccessLevel level) { return !mSession || mSession->userHasAccess(level); };

    if (settings->appNum() == 0 || (signedIn && access(TUserAccessLevel::Assistant) && cloudLike)) {
        if (!lti)
            return ADMIN_USER_CLASS;
        if (launch.resourceTask())
            return ADMIN_COURSE_TEST;
        if (launch.viewSyllabus())
            return ADMIN_SYLLABUS;
        return STUDENT_PRACTISE_PAGE;
    }
    if (lti && (launch.resourceTask() || launch.resourceTaskView()) && student)
        return BLANK_PAGE;
    if (lti && launch.resourceGrading() && access(TUserAccessLevel::Grader))
        return launch.gradeExams().isEmpty() ? ADMIN_GRADING : BLANK_PAGE;
    if (student && !lti && launchKind != 1)
        return STUDENT_HOME_PAGE;
    if (signedIn && access(TUserAccessLevel::Grader) && cloudLike)
        return ADMIN_GRADING;
    return STUDENT_PRACTISE_PAGE;
}

void TMainPages::showStartPage(int launchKind, bool localFallback)
{
    mLocalFallback = localFallback;
    clearPages();
    mSettingsMenu->updateVisibility();
    buildToolBar();
    int pageId = startPageId(launchKind);
    // A start page still to come (nothing registers its id yet) gives way to Home without a
    // word: a box would greet every such sign-in.
    if (!TAdminPageFactory::find(pageId)) {
        qCInfo(lcMainPages) << "showStartPage: page" << pageId << "is not registered; Home instead";
        pageId = STUDENT_HOME_PAGE;
    }
    showPage(pageId);
    setMainInteractive(true);
}

void TMainPages::retranslate()
{
    buildToolBar();
    for (TAdminPage *page : std::as_const(mPages))
        page->refreshPage();
    // The activity toolbar re-translates itself on the language change event.
    mSettingsMenu->retranslate();
}

bool TMainPages::canLeavePage() const
{
    return !mCurrentPage || mCurrentPage->scrapePage();
}

QString TMainPages::currentCopyright() const
{
    return mCurrentPage ? mCurrentPage->copyright() : QString();
}

void TMainPages::repolishPractice()
{
    if (mPractisePage)
        mPractisePage->repolish();
}

void TMainPages::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    updateLogoVisibility(event->size().width());
}

void TMainPages::updateLogoVisibility(int width)
{
    const QSize stackHint = mToolBarStack->sizeHint();
    const QSize logoWidth = mLogo->sizeHint().scaled(QSize(10000, stackHint.height()), Qt::KeepAspectRatio);
    const int spacing = mToolBarArea->layout()->spacing();
    const int needed = logoWidth.width() + 2 * spacing + mWordmark->sizeHint().width() + 20 + stackHint.width();
    mLogo->setVisible(needed < width);
}
