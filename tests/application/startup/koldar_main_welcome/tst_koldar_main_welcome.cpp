// The demo school in the main window: each access level signs in for the first time through
// the real login dialog to the local service, and the welcome page that comes after it is
// the students' for a student and the staff's for a teacher and the administrator. Each
// sign-in, of an account of its own, runs in a process of its own.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

const TWindowStep::TStepVariables Steps("KD_WELCOME");

// The pages the welcome showed in the step's process.
QStringList &welcomes()
{
    static QStringList shown;
    return shown;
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

private:
    void signedIn(TKoldarMain &window, TSignIn::TUser &user);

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
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
            if (asking.kind == QLatin1String("TLessonViewerModal") && asking.title == QLatin1String("Welcome"))
                welcomes().append(asking.text);
            return TSignIn::usualAnswer(asking);
        });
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

void TstKoldarMainWelcome::signedIn(TKoldarMain &window, TSignIn::TUser &)
{
    // The welcome comes once the sign-in has finished.
    QTRY_VERIFY_WITH_TIMEOUT(!welcomes().isEmpty(), 30000);
    QVERIFY(window.isLoggedIn());
}

QTEST_MAIN(TstKoldarMainWelcome)
#include "tst_koldar_main_welcome.moc"
