#pragma once

#include "widget/message/message_routines.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtWidgets/QFrame>
#include <QtWidgets/QSizePolicy>

class QAction;
class QResizeEvent;
class QStackedWidget;
class QToolBar;
class TActivityToolBar;
class TAdminForm;
class TAdminPage;
class TAppSession;
class TLabelWidget;
class TMainPagePractise;
class TMainPageSettingsMenu;

Q_DECLARE_LOGGING_CATEGORY(lcMainPages)

// Toolbar ids without a page: Help opens the current page's help, Settings its menu.
inline constexpr int MAIN_TOOLBAR_HELP = 28;
inline constexpr int MAIN_TOOLBAR_SETTINGS = 43;

// The main window's central widget: a toolbar row (the page buttons, or the activity
// toolbar while a runner owns the screen, beside the product logo and wordmark) above a
// stack of pages. Pages are made by id through the page registry on first use and kept
// until the next sign-in clears them. Requests of the pages and of the settings menu
// are relayed unchanged to the main window.
class TMainPages : public QFrame, public IMessageRoutines
{
    Q_OBJECT
    Q_INTERFACES(IMessageRoutines)

public:
    TMainPages(TAppSession *session, const QString &logoName, const QString &wordmarkName, QWidget *parent);
    ~TMainPages() override;

    // The runners place their widgets in the page stack and drive the activity toolbar.
    TActivityToolBar *activityToolBar() const { return mActivityToolBar; }
    QStackedWidget *pageStack() const { return mPageStack; }
    // The current page's answer to being left; true without a current page.
    bool canLeavePage() const;
    // The current page's copyright text, empty without one.
    QString currentCopyright() const;
    TAdminPage *currentPage() const { return mCurrentPage; }
    // The page of the id once it was made; null before and after the pages are cleared.
    TAdminPage *page(int pageId) const { return mPages.value(pageId); }
    TMainPagePractise *practisePage() const { return mPractisePage; }
    TMainPageSettingsMenu *settingsMenu() const { return mSettingsMenu; }
    // The toolbar action of a page or toolbar id; null when the toolbar has no button for it.
    QAction *toolBarAction(int pageId) const { return mActions.value(pageId); }
    // The page ids the toolbar offers the user but has no button for, since nothing
    // registers their page yet; each gets its button once its page is registered.
    const QList<int> &pagesToCome() const { return mPagesToCome; }
    QToolBar *normalToolBar() const { return mToolBar; }
    QStackedWidget *toolBarStack() const { return mToolBarStack; }
    TLabelWidget *logo() const { return mLogo; }
    TLabelWidget *wordmark() const { return mWordmark; }

    // The stylesheet rules that select on properties the main window changes take effect.
    void repolishPractice();
    void retranslate();

Q_SIGNALS:
    void showAdmin(int formId, qulonglong showPage, int currentNum);
    void showAdminForm(TAdminForm *form, bool needsConnect);
    void showCopyright();

public Q_SLOTS:
    // False when the page could not be made or the current page keeps the screen.
    bool showPage(int pageId);
    void setMainInteractive(bool interactive);
    void settingsActionTriggered(QAction *action);
    void refreshSyllabi();
    void refreshTopics();
    void showNormalToolBar();
    void showNormalToolBarEnable(bool enabled);
    void showActivityToolBar();
    void clearPages();
    // The toolbar's buttons hidden until the next sign-in builds the toolbar again, so that
    // the signed-out user's buttons do not stand over the next user's sign-in.
    void hideToolBarButtons();
    // After every sign-in: the toolbar for the user and the page the user starts on.
    // localFallback: the network database could not be opened and the local one is used;
    // the student's home page is told.
    void showStartPage(int launchKind, bool localFallback);

protected:
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    void actionTriggered();

private:
    void addToolBarButton(int pageId, bool enabled, bool visible);
    void buildToolBar();
    void buildToolBarRow(const QString &logoName, const QString &wordmarkName);
    // The toolbar stack takes the width of the toolbar it shows and the height of the taller
    // of the two: the activity toolbar keeps one height whatever it shows, so the pages stay
    // where they are when an activity starts, runs and ends.
    void fitToolBarStackToCurrent();
    void placePage(TAdminPage *page, int availableHeight);
    int startPageId(int launchKind) const;
    TAdminPage *switchToPage(int pageId);
    void updateLogoVisibility(int width);

    TAppSession *mSession;
    QMap<int, TAdminPage *> mPages;
    TAdminPage *mCurrentPage = nullptr;
    QStackedWidget *mPageStack = nullptr;
    QFrame *mPageFrame = nullptr;
    TMainPagePractise *mPractisePage = nullptr;
    QMap<int, QAction *> mActions;
    QList<int> mPagesToCome;
    QToolBar *mToolBar = nullptr;
    QStackedWidget *mToolBarStack = nullptr;
    QWidget *mToolBarArea = nullptr;
    TLabelWidget *mLogo = nullptr;
    TLabelWidget *mWordmark = nullptr;
    TActivityToolBar *mActivityToolBar = nullptr;
    // The size policies of the toolbar stack's widgets, in stack order, as they were built.
    QList<QSizePolicy> mToolBarPolicies;
    TMainPageSettingsMenu *mSettingsMenu = nullptr;
    bool mLocalFallback = false;
};
