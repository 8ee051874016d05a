#pragma once

// What the main window's road tests share to run each test function in a process of its
// own: the variables that carry the folder, the service's port, the login and the step to
// that process, the start of the process, and, inside it, the sign-in of the main window.

#include "sign_in_support.h"

#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "application/startup/program_startup.h"
#include "widget/message/fatal_quit.h"

#include <QtCore/QByteArray>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtTest/QtTest>

namespace TWindowStep {

// What the sign-in within the step's process checks besides its success.
enum class TSignInCheck { CloudSession, SignedIn };
// The support site the step's program is given: the maker's (the build's), or the
// service's own support folder, as ./tools/run gives it.
enum class TSupportSite { Maker, Service };

// The variables PREFIX_FOLDER, PREFIX_PORT, PREFIX_LOGIN, PREFIX_PASSWORD and PREFIX_STEP,
// and PREFIX_LAUNCH, the launch link of a step that signs in from a learning platform.
class TStepVariables
{
public:
    explicit TStepVariables(const char *prefix)
        : mFolder(QByteArray(prefix) + "_FOLDER")
        , mPort(QByteArray(prefix) + "_PORT")
        , mLogin(QByteArray(prefix) + "_LOGIN")
        , mPassword(QByteArray(prefix) + "_PASSWORD")
        , mStep(QByteArray(prefix) + "_STEP")
        , mLaunch(QByteArray(prefix) + "_LAUNCH")
    {
    }

    const char *folderVariable() const { return mFolder.constData(); }
    // Given to run in its further variables, the step's window signs in with this launch
    // link (TDemoSchool::launchUrl) instead of the login dialog.
    QString launchVariable() const { return QString::fromLatin1(mLaunch); }

    // True in the process that runs one step in the window.
    bool inWindowProcess() const { return qEnvironmentVariableIsSet(mStep.constData()); }

    // Inside the step's process: the name of its step, the test function's unless run was
    // given another.
    QString step() const { return qEnvironmentVariable(mStep.constData()); }

    // Runs testFunction in a process of its own, signed in as the demo school's student, or
    // as loginName when given, as the step named step when given (for a test function of
    // more than one step), with the further variables of more; the process's output goes to
    // output, and is warned of when the step fails.
    bool run(const TSignIn::TDemoSchool &demo, const QTemporaryDir &folder, const QString &testFunction,
             QString *output, const QString &loginName = QString(), const QString &step = QString(),
             const QProcessEnvironment &more = QProcessEnvironment()) const
    {
        const TSignIn::TAccount student =
            loginName.isEmpty() ? demo.accounts.value(QStringLiteral("Student")) : demo.logins.value(loginName);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(mStep), step.isEmpty() ? testFunction : step);
        environment.insert(QString::fromLatin1(mFolder), folder.path());
        environment.insert(QString::fromLatin1(mPort), QString::number(demo.peer->port()));
        environment.insert(QString::fromLatin1(mLogin), student.loginName);
        environment.insert(QString::fromLatin1(mPassword), student.password);
        environment.insert(more);
        const bool passed = TSignIn::runWindowProcess(environment, testFunction, output);
        if (!passed)
            qWarning().noquote() << *output;
        return passed;
    }

    // Inside the step's process: writes the demo user file, signs the student of the
    // variables in to a main window (through the launch link when the step has one), checks by default that its session is the cloud
    // protocol's, and runs the test's step with the window and the student; no fatal quit
    // may be left pending after it.
    template <typename Test, typename Student>
    void inWindow(TProgramIdentity &identity, Test *test, void (Test::*step)(TKoldarMain &, Student &),
                  TSignInCheck check = TSignInCheck::CloudSession, TSupportSite support = TSupportSite::Maker) const
    {
        const QString folder = qEnvironmentVariable(mFolder.constData());
        const int port = qEnvironmentVariableIntValue(mPort.constData());
        QVERIFY(TSignIn::writeDemoUserFile(folder, port));
        if (support == TSupportSite::Service)
            TSignIn::useServiceSupport(port);
        Student student(
            TSignIn::TAccount{qEnvironmentVariable(mLogin.constData()), qEnvironmentVariable(mPassword.constData())});
        TKoldarMain window(&identity);
        if (const QString launch = qEnvironmentVariable(mLaunch.constData()); !launch.isEmpty())
            QVERIFY2(window.startup().checkLaunchUrl(QUrl(launch)), qPrintable(launch));
        QSignalSpy finished(&window, &TKoldarMain::loginFinished);
        QVERIFY(finished.wait(120000));
        QVERIFY2(finished.constFirst().constFirst().toBool(), qPrintable(student.boxes.join(QLatin1Char('\n'))));
        if (check == TSignInCheck::CloudSession)
            QVERIFY(window.session().isHttpDatabase());
        (test->*step)(window, student);
        QVERIFY(!isFatalQuitPending());
    }

private:
    QByteArray mFolder;
    QByteArray mPort;
    QByteArray mLogin;
    QByteArray mPassword;
    QByteArray mStep;
    QByteArray mLaunch;
};

} // namespace TWindowStep
