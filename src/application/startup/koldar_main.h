#pragma once

#include "application/session/app_session.h"
#include "application/startup/program_startup.h"
#include "content/lti/lti_task.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QMainWindow>

class QLabel;
class TActivityToolBar;
class TAdminForm;
class TCourseRunner;
class TLessonRunner;
class TMainPages;
class TPractiseRunner;
class TSingleDrillParams;
class TSingleDrillRunner;
class TTestRunner;
struct TProgramIdentity;

// The program's window while its home pages are not there yet: it runs the start-up
// steps behind the splash screen (the program ends when one fails), signs a user in to
// the cloud service (with the launch token, else through the login dialog), loads the
// content after the sign-in, asks for the agreements the user's record asks for and
// shows who is signed in.
class TKoldarMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TKoldarMain(const TProgramIdentity *identity);
    ~TKoldarMain() override;

    const TProgramIdentity *identity() const { return mIdentity; }
    TAppSession &session() { return mSession; }
    TProgramStartup &startup() { return mStartup; }
    // Runs the start-up steps and shows the window, which then signs in from the event
    // loop; false when the program cannot go on.
    bool start();
    // The whole sign-in and the loads after it; false when nobody could be signed in or
    // the program ends.
    bool login();
    bool loggedIn() const { return mLoggedIn; }
    // The line that says who is signed in.
    QString statusText() const;

Q_SIGNALS:
    // After every sign-in attempt from the event loop, with its outcome.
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
    void pushAdminForm(TAdminForm *form, bool deleteOnFinish, bool connectSignals);
    bool reloadInfo(int formId, QWidget *parent, bool showErrors, bool emitSignals);
    void reloadContent(int kind);
private:
    QList<TAdminForm *> mFormStack;
    QString currentPageCopyright() const;
    void refreshAfterReload();
    void setPagesInteractive(bool interactive);

private:
    void delayedStartup();
    bool loginWithToken(int &userNum);
    bool loginWithDialog(int &userNum);
    bool doStartupPostLogin(int userNum);
    bool postLoginChecks();

    const TProgramIdentity *mIdentity;
    TAppSession mSession;
    TProgramStartup mStartup;
    QLabel *mStatus = nullptr;
    bool mLoggedIn = false;
};
