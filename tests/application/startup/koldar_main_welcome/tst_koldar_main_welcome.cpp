// The demo school in the main window: each access level signs in for the first time through
// the real login dialog to the local service, and the welcome page that comes after it is
// the students' for a student and the staff's for a teacher and the administrator; a student
// who signs in at the login dialog after another user's logout is welcomed there and then.
// Each sign-in, of an account of its own, runs in a process of its own.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/startup/frm_login.h"
#include "application/startup/koldar_main.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QtTest>

namespace {

const TWindowStep::TStepVariables Steps("KD_WELCOME");
// The account that signs in at the login dialog after the logout.
const char *const NextLoginVariable = "KD_WELCOME_NEXT_LOGIN";
const char *const NextPasswordVariable = "KD_WELCOME_NEXT_PASSWORD";

// The pages the welcome showed in the step's process.
QStringList &welcomes()
{
    static QStringList shown;
    return shown;
}

// Signs in with the step's account at the first login dialog and with the next account of
// the variables at every later one.
class TUserInTurn : public TSignIn::TUser
{
public:
    explicit TUserInTurn(TSignIn::TAccount account)
        : TUser(std::move(account))
    {
    }

protected:
    void signIn(TfrmLogin *login) override
    {
        if (mSignedIn++ == 0) {
            TUser::signIn(login);
            return;
        }
        fillLogin(login, qEnvironmentVariable(NextLoginVariable), qEnvironmentVariable(NextPasswordVariable));
    }

private:
    int mSignedIn = 0;
};

void installWelcomeWatch()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("TLessonViewerModal") && asking.title == QLatin1String("Welcome"))
            welcomes().append(asking.text);
        return TSignIn::usualAnswer(asking);
    });
}

} // namespace

class TstKoldarMainWelcome : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void firstSignInIsWelcomed_data();
    void firstSignInIsWelcomed();
    void studentSigningInAfterALogoutIsWelcomed();

private:
    void signedIn(TKoldarMain &window, TSignIn::TUser &user);
    void loggedOutForTheStudent(TKoldarMain &window, TUserInTurn &user);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainWelcome::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainWelcome::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainWelcome::firstSignInIsWelcomed_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("page");
    QTest::newRow("student") << QStringLiteral("Student") << QStringLiteral("welcome_zentoria_stu.html");
    QTest::newRow("teacher") << QStringLiteral("Teacher") << QStringLiteral("welcome_staff.html");
    QTest::newRow("administrator") << QStringLiteral("Admin") << QStringLiteral("welcome_staff.html");
}

void TstKoldarMainWelcome::firstSignInIsWelcomed()
{
    QFETCH(QString, level);
    QFETCH(QString, page);
    if (Steps.inWindowProcess()) {
        installWelcomeWatch();
        Steps.inWindow(mIdentity, this, &TstKoldarMainWelcome::signedIn, TWindowStep::TSignInCheck::SignedIn);
        QCOMPARE(welcomes().size(), 1);
        QVERIFY2(welcomes().constFirst().endsWith(QStringLiteral("/html-display/") + page),
                 qPrintable(welcomes().constFirst()));
        return;
    }
    QVERIFY(mDemo.accounts.contains(level));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder,
                       QStringLiteral("firstSignInIsWelcomed:") + QString::fromLatin1(QTest::currentDataTag()), &output,
                       mDemo.accounts.value(level).loginName),
             "the window failed");
}

void TstKoldarMainWelcome::studentSigningInAfterALogoutIsWelcomed()
{
    if (Steps.inWindowProcess()) {
        installWelcomeWatch();
        Steps.inWindow(mIdentity, this, &TstKoldarMainWelcome::loggedOutForTheStudent,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    // Accounts that no other test here signs in: each is welcomed once in the school's life.
    QVERIFY(mDemo.accounts.contains(QStringLiteral("Assistant")) && mDemo.logins.contains(QStringLiteral("student2")));
    const TSignIn::TAccount student = mDemo.logins.value(QStringLiteral("student2"));
    QProcessEnvironment next;
    next.insert(QString::fromLatin1(NextLoginVariable), student.loginName);
    next.insert(QString::fromLatin1(NextPasswordVariable), student.password);
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("studentSigningInAfterALogoutIsWelcomed"), &output,
                       mDemo.accounts.value(QStringLiteral("Assistant")).loginName, QString(), next),
             "the window failed");
}

void TstKoldarMainWelcome::loggedOutForTheStudent(TKoldarMain &window, TUserInTurn &)
{
    QTRY_COMPARE_WITH_TIMEOUT(welcomes().size(), 1, 30000);
    QVERIFY2(welcomes().constFirst().endsWith(QStringLiteral("/html-display/welcome_staff.html")),
             qPrintable(welcomes().constFirst()));
    // The assistant logs out from Home's menu; the student signs in at the dialog that comes.
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *home = pages->toolBarAction(STUDENT_HOME_PAGE);
    QVERIFY(home && home->isVisible());
    home->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == int(STUDENT_HOME_PAGE)
                                 && pages->currentPage()->isVisible(),
                             30000);
    auto *logout = pages->currentPage()->findChild<QAction *>(QStringLiteral("actionLogout"));
    QVERIFY(logout && logout->isVisible());
    logout->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(window.isLoggedIn() && window.statusText().contains(
                                 QLatin1String("(") + qEnvironmentVariable(NextLoginVariable).toLower() + QLatin1String(")"),
                                 Qt::CaseInsensitive),
                             30000);
    // Welcomed at this sign-in, with the students' page, not at the program's next start.
    QCOMPARE(welcomes().size(), 2);
    QVERIFY2(welcomes().constLast().endsWith(QStringLiteral("/html-display/welcome_zentoria_stu.html")),
             qPrintable(welcomes().constLast()));
}

void TstKoldarMainWelcome::signedIn(TKoldarMain &window, TSignIn::TUser &)
{
    // The welcome comes once the sign-in has finished.
    QTRY_VERIFY_WITH_TIMEOUT(!welcomes().isEmpty(), 30000);
    QVERIFY(window.isLoggedIn());
}

QTEST_MAIN(TstKoldarMainWelcome)
#include "tst_koldar_main_welcome.moc"
