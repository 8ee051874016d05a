#pragma once

#include "application/session/app_session.h"
#include "application/startup/program_startup.h"
#include "application/startup/sign_in_steps.h"
#include "content/lti/lti_task.h"
#include "widget/forms/form_area.h"
#include "widget/message/message_routines.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtWidgets/QMainWindow>

#include <functional>
#include <memory>

class QLabel;
class TActivityToolBar;
class TAdminForm;
class TCourseRunner;
class TLessonRunner;
class TLongRunningTask;
class TMainPages;
class TPractiseRunner;
class TProgramSettings;
class TSingleDrillParams;
class TSingleDrillRunner;
class TStylesheetLoader;
class TTestRunner;
struct TProgramIdentity;

// The program's only main window. It owns the session and the start-up runner, runs the
// start-up chain (the start-up steps behind the splash screen, the page stack, the first
// paint, then the delayed start with the sign-in), signs users in and out, stacks the
// administration forms over its pages, starts and ends the activities and decides whether
// the program may close.
class TKoldarMain : public QMainWindow, public IMessageRoutines, public IFormArea
{
    Q_OBJECT
    Q_INTERFACES(IMessageRoutines)

public:
    explicit TKoldarMain(const TProgramIdentity *identity);
    ~TKoldarMain() override;

    const TProgramIdentity *identity() const { return mIdentity; }
    TAppSession &session() { return mSession; }
    TProgramStartup &startup() { return mStartup; }
    bool isLoggedIn() const { return loggedIn; }
    bool isClosing() const { return closing; }
    QString statusText() const;
    // Forms over the window fit into its page stack, below its tool bar.
    QWidget *formArea() const override;

    // Where the window's timers of the closing sound and the delayed start go; tests give
    // their own, which they run when they choose. Empty: a QTimer single shot.
    using TSingleShot = std::function<void(int msec, QObject *context, std::function<void()> call)>;
    static void setSingleShot(TSingleShot singleShot);
    // The height of the window's screen (full geometry); tests may give their own.
    using TScreenHeight = std::function<int(const QWidget *window)>;
    static void setScreenHeight(TScreenHeight screenHeight);

    // Start-up and shutdown.
    bool confirmClose();
    void checkScreenHeight();

public Q_SLOTS:
    void initialiseStartup();
    void initialiseMain();
    void delayedStartup();
    // SIGTERM or SIGINT: the program closes as its window's close does when nothing asks a
    // question, and what runs ends as at any end of the program.
    void closeForSignal(int signalNumber);

    // Sign-in and the checks after it.
public:
    bool login(QWidget *parent, bool showErrors);
    bool loginBySecurityLevel(QWidget *parent, bool showErrors);
    bool loginInteractive(TTaskResult &result, QWidget *parent, bool showErrors);
    bool doStartupPostLogin(QWidget *parent, bool showErrors, const QString &title);
    void postLoginChecks(QWidget *parent, const QString &title);
public Q_SLOTS:
    void currentUserChanged(bool needAfterLogin);
    void currentClassChanged();
    void on_actionLogout_triggered();

    // Status line, language change and settings changes.
public:
    void refreshStatusLine();
    void languageChanged();
    bool changeDatabaseSettings(const TProgramSettings &settings, QWidget *parent);
public Q_SLOTS:
    void on_actionChangeUserDetails_triggered();
    void micSetup();
    void updateContent();

Q_SIGNALS:
    // After the sign-in of the delayed start, with its outcome.
    void loginFinished(bool signedIn);

    // Activities: the runners of courses, tests, practice and single drills, and the task
    // of a learning-platform launch.
public:
    TCourseRunner *courseRunner() const { return mCourseRunner; }
    const TLtiTaskPtr &currentTask() const { return mCurrentTask; }
    TLessonRunner *lessonRunner() const { return mLessonRunner; }
    TPractiseRunner *practiseRunner() const { return mPractiseRunner; }
    TSingleDrillRunner *singleDrillRunner() const { return mSingleDrillRunner; }
    TTestRunner *testRunner() const { return mTestRunner; }
    // The launch's own step after start-up: its task, or the grading or viewing of the
    // attempts it names.
    void startLtiLaunch();
public Q_SLOTS:
    void courseStart(int courseNum, bool resumeLatest, bool previewMode);
    void courseFinished();
    void testStart(int courseNum, bool resumeLatest, bool previewMode);
    void testFinished();
    void practiseStart(int topicNum, int syllabusNum, int levelDefNum, bool previewMode, bool showTranspose);
    void practiseFinished();
    void singleDrillStart(TSingleDrillParams *params);
    void singleDrillFinished();
    void startTask();
    void closeAfterTask();
private:
    TCourseRunner *mCourseRunner = nullptr;
    TLessonRunner *mLessonRunner = nullptr;
    TPractiseRunner *mPractiseRunner = nullptr;
    TSingleDrillRunner *mSingleDrillRunner = nullptr;
    TTestRunner *mTestRunner = nullptr;
    TLtiTaskPtr mCurrentTask;
    TMainPages *mainPages() const;
    QWidget *activityPageWidget() const;
    TActivityToolBar *activityToolBar() const;
    bool canLeaveCurrentPage() const;
    template <typename Runner>
    void connectActivityToolBar(Runner *runner);
    void setActivityRunning(bool running);
    void showNormalToolBarOnly();

    // Administration forms: the stack of forms over the pages, and the commands that come
    // in by form id.
public:
    const QList<TAdminForm *> &formStack() const { return mFormStack; }
public Q_SLOTS:
    void adminFormShow(int formId, qulonglong showPage, int currentNum);
    void adminFormShowForm(TAdminForm *form, bool needsConnect);
    void adminFormFinished();
    void showCopyright();
    void showCopyrightForm();
    void showCopyrightText(const QString &text);
    void pushAdminForm(TAdminForm *form, bool deleteOnFinish, bool connectSignals);
    bool reloadInfo(int formId, QWidget *parent, bool showErrors, bool emitSignals);
    void reloadContent(int kind);
private:
    QList<TAdminForm *> mFormStack;
    QString currentPageCopyright() const;
    void refreshAfterReload();
    void setPagesInteractive(bool interactive);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void appendConnectionDiagnostics(QStringList &lines, const QString &step) const;
    bool keepCloudConnection(QWidget *parent, QStringList &diagnostics);
    bool loginAutomatically(QWidget *parent);
    void scheduleDelayedStartup();
    // Hides the pages and the toolbar's buttons: what stands behind a login dialog.
    void showNoUser();
    // The welcome page, once, after the first sign-in of a user, however the user signed in.
    void welcomeOnce();
    // The titled box of a sign-in while the program does the sign-in's own work, not while
    // the user answers one of its dialogs: shown at once, and on the screen before the work
    // goes on, so that the window behind it is never blank.
    void showSigningIn(bool shown);
    // Around a dialog of the sign-in that the user answers: the step before it ends, the box
    // goes while it is up, and the time in it is the user's.
    void beforeSignInDialog(const QString &step);
    void afterSignInDialog();
    void startSingleShot(int msec, std::function<void()> call);

    const TProgramIdentity *mIdentity;
    QLabel *statusLabel = nullptr;
    // Why the program plays no sound this run; hidden while it does.
    QLabel *soundNoticeLabel = nullptr;
    // Until when a notice of the sign-in stands in the status line over a page that has no
    // copyright text to show.
    QDeadlineTimer signInNoticeUntil{0};
    TStylesheetLoader *stylesheetLoader = nullptr;
    bool loggedIn = false;
    QString typedPassword;
    std::unique_ptr<TLongRunningTask> signingInBox;
    TSignInSteps signInSteps;
    // A launch link signs in once: the sign-ins after it (a logout's) go through the login
    // dialog.
    bool launchTokenTried = false;
    // The current sign-in came from the launch link.
    bool signedInWithToken = false;
    TAppSession mSession;
    bool screenWatched = false;
    TProgramStartup mStartup;
    bool delayedStartScheduled = false;
    bool closing = false;
};
