// The demo school's users in the main window, each window in a process of its own signed
// in to the local service: a teacher who mistypes the password first lands on Home without
// a box; nothing stands behind the first login dialog, and logging out leaves nothing of
// the teacher behind the login dialog, where the student signs in next; after a launch link's
// sign-in the logout's login dialog signs in the account typed there; SIGTERM and SIGINT end the program at the login dialog and on the
// home page, as closing the window does, without a question.

#include "sign_in_support.h"

#include "application/program_identity.h"
#include "application/settings/program_settings.h"
#include "application/startup/frm_login.h"
#include "application/startup/koldar_main.h"
#include "core/resources/search_paths.h"
#include "forms/main/main_page_student_home.h"
#include "forms/main/main_pages.h"
#include "test_paths.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWizard>

#include <csignal>

#include <unistd.h>

namespace {

// What the parent hands the process of each window.
const char *const FolderVariable = "KD_SESSION_FOLDER";
const char *const PortVariable = "KD_SESSION_PORT";
const char *const StepVariable = "KD_SESSION_STEP";
const char *const SignalVariable = "KD_SESSION_SIGNAL";
const char *const AccountsVariable = "KD_SESSION_ACCOUNTS"; // login, password, ... tab-separated
const char *const LaunchVariable = "KD_SESSION_LAUNCH";

const QString LogoutStep = QStringLiteral("logout");
const QString LaunchLogoutStep = QStringLiteral("launch-logout");
const QString SignalAtLoginStep = QStringLiteral("signal-at-login");
const QString SignalAtHomeStep = QStringLiteral("signal-at-home");

using TSignIn::TAccount;

// What each ask of a box or dialog said, as the scripted answers saw it.
QStringList &asks()
{
    static QStringList seen;
    return seen;
}

QList<TAccount> accountsFromEnvironment()
{
    const QStringList parts = qEnvironmentVariable(AccountsVariable).split(QLatin1Char('\t'));
    QList<TAccount> accounts;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        accounts.append({parts.at(i), parts.at(i + 1)});
    return accounts;
}

// Which pages of the window can be seen, by id.
QList<int> visiblePages(const TKoldarMain &window)
{
    QList<int> ids;
    for (const TAdminPage *page : window.findChildren<TAdminPage *>()) {
        if (page->isVisible())
            ids.append(page->pageId());
    }
    return ids;
}

// The toolbar's buttons that can be seen, by text.
QStringList visibleButtons(const TKoldarMain &window)
{
    QStringList texts;
    if (const auto *pages = window.findChild<TMainPages *>()) {
        for (QAction *action : pages->normalToolBar()->actions()) {
            if (!action->isSeparator() && action->isVisible())
                texts.append(action->text());
        }
    }
    return texts;
}

// Goes Home by the toolbar's button; false when the button or the page does not show.
bool goHome(TMainPages &pages)
{
    QAction *homeButton = pages.toolBarAction(STUDENT_HOME_PAGE);
    if (!homeButton || !homeButton->isVisible())
        return false;
    homeButton->trigger();
    return QTest::qWaitFor(
        [&pages] {
            return pages.currentPage() && pages.currentPage()->pageId() == int(STUDENT_HOME_PAGE)
                && pages.currentPage()->isVisible();
        },
        30000);
}

// Signs in with the accounts in turn, one at each login dialog, and notes what the window
// showed behind each dialog.
class TSessionUser : public TSignIn::TUser
{
public:
    TSessionUser(TKoldarMain &window, QList<TAccount> accounts)
        : TUser(accounts.value(0))
        , mWindow(window)
        , mAccounts(std::move(accounts))
    {
    }

    // Behind each login dialog: the pages seen, the toolbar's buttons and the status line.
    QList<QList<int>> pagesBehind;
    QList<QStringList> buttonsBehind;
    QStringList statusBehind;
    // Set-up wizards shown (each is closed).
    int wizards = 0;

protected:
    bool answer(QWidget *window) override
    {
        auto *wizard = qobject_cast<QWizard *>(window);
        if (!wizard)
            return false;
        window->setProperty("answered", true);
        ++wizards;
        QTimer::singleShot(0, wizard, &QDialog::reject);
        return true;
    }

    void signIn(TfrmLogin *login) override
    {
        pagesBehind.append(visiblePages(mWindow));
        buttonsBehind.append(visibleButtons(mWindow));
        statusBehind.append(mWindow.statusText());
        const TAccount account = mAccounts.value(mNext++, mAccounts.constLast());
        fillLogin(login, account.loginName, account.password);
    }

private:
    TKoldarMain &mWindow;
    QList<TAccount> mAccounts;
    int mNext = 0;
};

// Raises the signal once the login dialog is up, and signs in with nobody.
class TSignallingUser : public TSignIn::TUser
{
public:
    explicit TSignallingUser(int number)
        : mNumber(number)
    {
    }

    bool raised = false;

protected:
    bool answer(QWidget *window) override
    {
        if (raised || !qobject_cast<TfrmLogin *>(window))
            return false;
        raised = true;
        asks().clear();
        ::kill(::getpid(), mNumber);
        return true;
    }

private:
    int mNumber;
};

// A sign-in or logout that leaves a query of the old session on a connection it removes, or
// registers a connection under a name in use, fails the test.
void failOnConnectionWarnings()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^QSqlDatabasePrivate::removeDatabase: .* still in use")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^QSqlDatabasePrivate::addDatabase: duplicate connection")));
}

// Runs the application's event loop until the program ends (at most a minute): its exit code.
int runUntilTheEnd()
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(60000);
    return QCoreApplication::exec();
}

} // namespace

class TstKoldarMainSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void logoutLeavesNothingForTheNextUser();
    void logoutAfterALaunchSignsInWithTheTypedAccount_data();
    void logoutAfterALaunchSignsInWithTheTypedAccount();
    void signalEndsTheProgram_data();
    void signalEndsTheProgram();

private:
    bool inWindowProcess() const { return qEnvironmentVariableIsSet(StepVariable); }
    // Runs the test function in a process of its own for the step; false with its output.
    bool runStep(const QString &testFunction, const QString &step, const QList<TAccount> &accounts, int number = 0,
                 const QString &launchUrl = QString());
    void logOut();
    void logOutOfLaunch(int pageId, bool passwordChange);
    void endOnSignal(const QString &step, int number);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainSession::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(inWindowProcess(), FolderVariable, mFolder, mDemo, &error), qPrintable(error));
}

void TstKoldarMainSession::init()
{
    asks().clear();
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        asks().append(asking.kind + QStringLiteral(": ") + asking.title + QStringLiteral(": ") + asking.text);
        return TSignIn::usualAnswer(asking);
    });
}

void TstKoldarMainSession::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

bool TstKoldarMainSession::runStep(const QString &testFunction, const QString &step, const QList<TAccount> &accounts,
                                   int number, const QString &launchUrl)
{
    QStringList parts;
    for (const TAccount &account : accounts)
        parts << account.loginName << account.password;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(StepVariable), step);
    environment.insert(QString::fromLatin1(FolderVariable), mFolder.path());
    environment.insert(QString::fromLatin1(PortVariable), QString::number(mDemo.peer->port()));
    environment.insert(QString::fromLatin1(AccountsVariable), parts.join(QLatin1Char('\t')));
    environment.insert(QString::fromLatin1(SignalVariable), QString::number(number));
    environment.insert(QString::fromLatin1(LaunchVariable), launchUrl);
    QString output;
    return TSignIn::runWindowProcess(environment, testFunction, &output);
}

void TstKoldarMainSession::logoutLeavesNothingForTheNextUser()
{
    if (inWindowProcess()) {
        logOut();
        return;
    }
    const TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    const TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    // The teacher mistypes the password first.
    QVERIFY2(runStep(QStringLiteral("logoutLeavesNothingForTheNextUser"), LogoutStep,
                     {{teacher.loginName, QStringLiteral("mistyped")}, teacher, student}),
             "the sign-ins and the logout in the window failed");
}

void TstKoldarMainSession::logOut()
{
    failOnConnectionWarnings();
    QVERIFY(TSignIn::writeDemoUserFile(qEnvironmentVariable(FolderVariable), qEnvironmentVariableIntValue(PortVariable)));
    const QList<TAccount> accounts = accountsFromEnvironment();
    QCOMPARE(accounts.size(), 3);
    TKoldarMain window(&mIdentity);
    TSessionUser user(window, accounts);
    QSignalSpy finished(&window, &TKoldarMain::loginFinished);
    QVERIFY(finished.wait(120000));
    QVERIFY2(finished.constFirst().constFirst().toBool(), qPrintable(user.boxes.join(QLatin1Char('\n'))));

    // The wrong password was refused, the right one went to the same service. (A machine
    // without sound also tells that its MIDI output cannot open.)
    const QString allBoxes = user.boxes.join(QLatin1Char('\n'));
    const QStringList refusals = user.boxes.filter(QStringLiteral("Login: "));
    QCOMPARE(refusals.size(), 1);
    QVERIFY2(refusals.constFirst().startsWith(
                 QStringLiteral("Login: Your school code, user name or password are incorrect!")),
             qPrintable(allBoxes));
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    // The teacher starts on People, without a box.
    QVERIFY(pages->currentPage());
    QCOMPARE(pages->currentPage()->pageId(), int(ADMIN_USER_CLASS));
    QVERIFY2(user.boxes.filter(QStringLiteral("has not been registered")).isEmpty(), qPrintable(allBoxes));
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage()->isVisible(), 30000);
    QVERIFY(window.statusText().contains(QLatin1String("(") + accounts.at(1).loginName.toLower()
                                         + QLatin1String(")"), Qt::CaseInsensitive));
    // Home is the toolbar's button away.
    QVERIFY(goHome(*pages));
    QPointer<TAdminPage> teacherHome = pages->currentPage();

    // Logout from the home page's menu; the student signs in at the dialog that comes.
    auto *logout = teacherHome->findChild<QAction *>(QStringLiteral("actionLogout"));
    QVERIFY(logout && logout->isVisible());
    // Chosen from the event loop, as a click is: the teacher's pages, deleted later, are
    // still there while the logout runs.
    QTimer::singleShot(0, logout, &QAction::trigger);
    QTRY_COMPARE_WITH_TIMEOUT(user.pagesBehind.size(), 3, 30000);
    // At the start, and again after the refused password, the window shows no page and no
    // toolbar button behind the dialog; after the logout neither.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(user.pagesBehind.at(i), QList<int>());
        QCOMPARE(user.buttonsBehind.at(i), QStringList());
    }
    QCOMPARE(user.statusBehind.at(2), QString());
    QVERIFY(!teacherHome || !teacherHome->isVisible());

    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->isVisible(), 30000);
    QCOMPARE(pages->currentPage()->pageId(), int(STUDENT_HOME_PAGE));
    QVERIFY(pages->currentPage() != teacherHome);
    QVERIFY(window.statusText().contains(QLatin1String("(") + accounts.at(2).loginName.toLower()
                                         + QLatin1String(")"), Qt::CaseInsensitive));
    QVERIFY(window.isLoggedIn());
    // The student's toolbar, built again after the teacher's buttons were hidden at the
    // logout: the practice button, none of the teacher's.
    QAction *practice = pages->toolBarAction(STUDENT_PRACTISE_PAGE);
    QVERIFY(practice && practice->isVisible());
    QAction *people = pages->toolBarAction(ADMIN_USER_CLASS);
    QVERIFY(!people || !people->isVisible());
    QVERIFY(!isFatalQuitPending());
    // Two sign-ins, a set-up wizard and every activation of a window on the way: a machine
    // without sound says so once at most.
    const QStringList sound = user.boxes.filter(QRegularExpression(QStringLiteral("^(MIDI|Sound) ")));
    QVERIFY2(sound.size() <= 1, qPrintable(user.boxes.join(QLatin1Char('\n'))));
}

void TstKoldarMainSession::logoutAfterALaunchSignsInWithTheTypedAccount_data()
{
    QTest::addColumn<QString>("loginName");
    QTest::addColumn<int>("pageId");
    QTest::addColumn<bool>("passwordChange");
    QTest::newRow("administrator") << QStringLiteral("admin") << int(ADMIN_USER_CLASS) << false;
    // The school asks this student for a new password: only the launch's sign-in skips that.
    QTest::newRow("student who must change the password") << QStringLiteral("student2") << int(STUDENT_HOME_PAGE)
                                                           << true;
}

void TstKoldarMainSession::logoutAfterALaunchSignsInWithTheTypedAccount()
{
    QFETCH(QString, loginName);
    QFETCH(int, pageId);
    QFETCH(bool, passwordChange);
    if (inWindowProcess()) {
        logOutOfLaunch(pageId, passwordChange);
        return;
    }
    // The student comes from a launch link; after the logout the account typed at the login
    // dialog signs in.
    QVERIFY(mDemo.logins.contains(loginName));
    QString error;
    const QString url = mDemo.launchUrl(mDemo.accounts.value(QStringLiteral("Student")).loginName, {}, &error);
    QVERIFY2(!url.isEmpty(), qPrintable(error));
    const QString function =
        QStringLiteral("logoutAfterALaunchSignsInWithTheTypedAccount:") + QString::fromLatin1(QTest::currentDataTag());
    QVERIFY2(runStep(function, LaunchLogoutStep, {mDemo.logins.value(loginName)}, 0, url),
             "the launch, the logout and the sign-in in the window failed");
}

void TstKoldarMainSession::logOutOfLaunch(int pageId, bool passwordChange)
{
    failOnConnectionWarnings();
    QVERIFY(TSignIn::writeDemoUserFile(qEnvironmentVariable(FolderVariable), qEnvironmentVariableIntValue(PortVariable)));
    // The program's first start on this computer, as ./tools/run makes it: the set-up wizard
    // comes before the launch's sign-in, and it is shown, not skipped.
    {
        QSettings userFile(TProgramSettings::userIniFile(), QSettings::IniFormat);
        userFile.setValue(QStringLiteral("program/programRunOnce"), false);
    }
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        asks().append(asking.kind + QStringLiteral(": ") + asking.title + QStringLiteral(": ") + asking.text);
        if (asking.kind == QLatin1String("TSetupWizard"))
            return std::nullopt;
        return TSignIn::usualAnswer(asking);
    });
    const QList<TAccount> accounts = accountsFromEnvironment();
    QCOMPARE(accounts.size(), 1);
    TKoldarMain window(&mIdentity);
    QVERIFY(window.startup().checkLaunchUrl(QUrl(qEnvironmentVariable(LaunchVariable))));
    TSessionUser user(window, accounts);
    QSignalSpy finished(&window, &TKoldarMain::loginFinished);
    QVERIFY(finished.wait(120000));
    QVERIFY2(finished.constFirst().constFirst().toBool(), qPrintable(user.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(user.wizards, 1);
    // The link signed the student in without the dialog.
    QVERIFY(user.pagesBehind.isEmpty());
    QVERIFY(window.session().isStudentLoggedIn());
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QVERIFY(goHome(*pages));

    // Logout from the home page's menu: the login dialog comes, and what is typed there signs
    // in; the used link is not tried again.
    auto *logout = pages->currentPage()->findChild<QAction *>(QStringLiteral("actionLogout"));
    QVERIFY(logout && logout->isVisible());
    asks().clear();
    QTimer::singleShot(0, logout, &QAction::trigger);
    QTRY_COMPARE_WITH_TIMEOUT(user.pagesBehind.size(), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(window.isLoggedIn(), 30000);
    QCOMPARE(asks().contains(QStringLiteral("TfrmMustChangePassword: : ")), passwordChange);
    const QString allBoxes = user.boxes.join(QLatin1Char('\n'));
    QVERIFY2(user.boxes.filter(QRegularExpression(QStringLiteral("launch link|incorrect"))).isEmpty(),
             qPrintable(allBoxes));
    QVERIFY(!isFatalQuitPending());
    QVERIFY(window.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->isVisible(), 30000);
    QCOMPARE(pages->currentPage()->pageId(), pageId);
    QVERIFY(window.isLoggedIn());
    QVERIFY2(window.statusText().contains(QLatin1String("(") + accounts.constFirst().loginName.toLower()
                                              + QLatin1String(")"),
                                          Qt::CaseInsensitive),
             qPrintable(window.statusText()));
}

void TstKoldarMainSession::signalEndsTheProgram_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM at the login dialog") << SignalAtLoginStep << int(SIGTERM);
    QTest::newRow("SIGINT at the login dialog") << SignalAtLoginStep << int(SIGINT);
    QTest::newRow("SIGTERM on the home page") << SignalAtHomeStep << int(SIGTERM);
    QTest::newRow("SIGINT on the home page") << SignalAtHomeStep << int(SIGINT);
}

void TstKoldarMainSession::signalEndsTheProgram()
{
    if (inWindowProcess()) {
        endOnSignal(qEnvironmentVariable(StepVariable), qEnvironmentVariableIntValue(SignalVariable));
        return;
    }
    QFETCH(QString, step);
    QFETCH(int, number);
    const QString function = QStringLiteral("signalEndsTheProgram:") + QString::fromLatin1(QTest::currentDataTag());
    QVERIFY2(runStep(function, step, {mDemo.accounts.value(QStringLiteral("Student"))}, number),
             "the program did not end on the signal");
}

void TstKoldarMainSession::endOnSignal(const QString &step, int number)
{
    QVERIFY(TSignIn::writeDemoUserFile(qEnvironmentVariable(FolderVariable), qEnvironmentVariableIntValue(PortVariable)));
    TKoldarMain window(&mIdentity);
    int code = -1;
    if (step == SignalAtLoginStep) {
        TSignallingUser user(number);
        code = runUntilTheEnd();
        QVERIFY(user.raised);
    } else {
        const QList<TAccount> accounts = accountsFromEnvironment();
        TSignIn::TUser user(accounts.value(0));
        QSignalSpy finished(&window, &TKoldarMain::loginFinished);
        QVERIFY(finished.wait(120000));
        QVERIFY2(finished.constFirst().constFirst().toBool(), qPrintable(user.boxes.join(QLatin1Char('\n'))));
        auto *pages = window.findChild<TMainPages *>();
        QVERIFY(pages);
        QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == STUDENT_HOME_PAGE
                                     && pages->currentPage()->isVisible(),
                                 30000);
        asks().clear();
        QTimer::singleShot(0, [number] { ::kill(::getpid(), number); });
        code = runUntilTheEnd();
    }
    // The program's loop ended of itself, not by the guard; nothing was asked on the way.
    QCOMPARE(code, EXIT_SUCCESS);
    QVERIFY(window.isClosing());
    QVERIFY(!window.isVisible());
    QCOMPARE(asks(), QStringList());
    QVERIFY(!isFatalQuitPending());
}

QTEST_MAIN(TstKoldarMainSession)
#include "tst_koldar_main_session.moc"
