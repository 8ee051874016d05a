#include "cloud_peer_fixture.h"

#include "application/program_identity.h"
#include "application/settings/program_settings.h"
#include "application/startup/frm_login.h"
#include "application/startup/koldar_main.h"
#include "core/resources/search_paths.h"
#include "widget/message/fatal_quit.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>

namespace {

// Plays the user while it lives: fills and sends each login dialog that shows (a password
// per attempt, the last one again when they run out), accepts each agreement and answers
// each message box with its first button, keeping "title: text" of the boxes.
class TPlayingUser : public QObject
{
public:
    explicit TPlayingUser(QStringList passwords)
        : mPasswords(std::move(passwords))
    {
        connect(&mPoll, &QTimer::timeout, this, &TPlayingUser::poll);
        mPoll.start(10);
    }

    QStringList boxes;
    int dialogs = 0;
    int attempts = 0;
    bool cancelDialog = false;

private:
    void poll()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(window)) {
                if (box->property("answered").toBool())
                    continue;
                box->setProperty("answered", true);
                boxes.append(box->windowTitle() + QStringLiteral(": ") + box->text());
                box->buttons().constFirst()->click();
                return;
            }
        }
        // Boxes go first: a dialog under a box waits for it. An attempt under way (its
        // sign-in waits in a loop of its own) is not repeated.
        if (mBusy)
            return;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            if (auto *login = qobject_cast<TfrmLogin *>(window)) {
                if (!login->property("counted").toBool()) {
                    login->setProperty("counted", true);
                    ++dialogs;
                }
                if (cancelDialog) {
                    login->reject();
                    return;
                }
                const QString password = mPasswords.value(attempts, mPasswords.constLast());
                ++attempts;
                login->findChild<QLineEdit *>(QStringLiteral("nameEdit"))
                    ->setText(TCloudPeerProcess::defaultAccounts().constFirst().loginName.toLower());
                login->findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->setText(password);
                login->findChild<QLineEdit *>(QStringLiteral("schoolCodeEdit"))->setText(QStringLiteral("demo"));
                pressLater(login->findChild<QPushButton *>(QStringLiteral("btnStart")));
                return;
            }
            if (window->objectName() == QLatin1String("LicenseViewer")) {
                if (auto *accept = window->findChild<QCheckBox *>(QStringLiteral("acceptance")); accept && !accept->isChecked())
                    accept->click();
                if (auto *close = window->findChild<QPushButton *>(QStringLiteral("btnClose")))
                    pressLater(close);
                return;
            }
        }
    }

    // Pressed from a timer of its own, so the poll goes on answering the boxes that come up
    // while the press runs.
    void pressLater(QAbstractButton *button)
    {
        mBusy = true;
        QTimer::singleShot(0, button, [this, button] {
            button->click();
            mBusy = false;
        });
    }

    QStringList mPasswords;
    QTimer mPoll;
    bool mBusy = false;
};

bool programEnds()
{
    if (!isFatalQuitPending())
        return false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(10000);
    return QCoreApplication::exec() == EXIT_FAILURE;
}

} // namespace

class TstKoldarMain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void signInThroughTheLoginDialog();
    void threeFailedAttemptsEndTheProgram();
    void launchUrlOfTheServiceSignsIn();
    void launchUrlForAnotherHostIsIgnored();
    void missingFontEndsStartUp();

private:
    bool writeUserFile();
    bool runLogin(TKoldarMain &window, bool &signedIn);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mPeer;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMain::initTestCase()
{
    QVERIFY(mFolder.isValid());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_DATA_HOME", QFile::encodeName(mFolder.filePath(QStringLiteral("user"))));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, mFolder.filePath(QStringLiteral("system")));
    // The program's search paths, then the build's database resource file.
    setupSearchPaths();
    QDir::setSearchPaths(QStringLiteral("database"), {QStringLiteral(KD_PACKAGED_PACK_DIR)});
    QString error;
    mPeer = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("window"),
                                             mFolder.filePath(QStringLiteral("school.fdb")), {}, &error);
    QVERIFY2(mPeer, qPrintable(error));
}

void TstKoldarMain::cleanup()
{
    // A test that failed must not leave its request to end the program to the next.
    const bool pending = isFatalQuitPending();
    if (pending)
        programEnds();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    QVERIFY(!pending);
}

// The user file as ./tools/run writes it for the demo school.
bool TstKoldarMain::writeUserFile()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Koldar Software"));
    QDir().mkpath(TProgramSettings::userDataDir());
    QFile file(TProgramSettings::userIniFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray text = "[program]\nprogramRunOnce=true\nfluidsynth_load_fonts=false\n"
                            "[database]\ncloudSchool=DEMO\ncloudHost=\"127.0.0.1:"
        + QByteArray::number(mPeer->port()) + "\"\n[developer]\ncloudCaFile=\""
        + mAuthority.caCertificateFile().toUtf8() + "\"\n";
    return file.write(text) == text.size();
}

// Starts the window and waits for its sign-in; false when the sign-in did not end.
bool TstKoldarMain::runLogin(TKoldarMain &window, bool &signedIn)
{
    QSignalSpy finished(&window, &TKoldarMain::loginFinished);
    if (!window.start())
        return false;
    if (!finished.wait(120000))
        return false;
    signedIn = finished.constFirst().constFirst().toBool();
    return true;
}

void TstKoldarMain::signInThroughTheLoginDialog()
{
    QVERIFY(writeUserFile());
    TPlayingUser user({TCloudPeerProcess::defaultAccounts().constFirst().password});
    TKoldarMain window(&mIdentity);
    bool signedIn = false;
    QVERIFY(runLogin(window, signedIn));
    QVERIFY2(signedIn, qPrintable(user.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(user.dialogs, 1);
    QVERIFY(window.loggedIn());
    QVERIFY2(window.statusText().startsWith(QStringLiteral("Signed in as ")), qPrintable(window.statusText()));
    QVERIFY2(window.statusText().contains(TCloudPeerProcess::defaultAccounts().constFirst().loginName,
                                          Qt::CaseInsensitive),
             qPrintable(window.statusText()));
    // The session runs on the cloud connection, with the local file beside it.
    QVERIFY(window.session().isHttpDatabase());
    QCOMPARE(window.session().localDatabase().connectionName(), QStringLiteral("koldar5local"));
    QVERIFY(window.session().localDatabase().isOpen());
    QVERIFY(window.session().currentUser()->userNum > 0);
}

void TstKoldarMain::threeFailedAttemptsEndTheProgram()
{
    QVERIFY(writeUserFile());
    // A failed sign-in forgets the host it used: the service is also one of the configured
    // endpoints, so that every attempt reaches it.
    const TCloudTransportSettings previous = TCloudTransportSettings::current();
    TCloudTransportSettings transport = previous;
    transport.cloud.serviceEndpoints = {mPeer->entryPoint().toString()};
    TCloudTransportSettings::setCurrent(transport);
    TPlayingUser user({QStringLiteral("wrong 1"), QStringLiteral("wrong 2"), QStringLiteral("wrong 3")});
    TKoldarMain window(&mIdentity);
    bool signedIn = true;
    const bool ended = runLogin(window, signedIn);
    TCloudTransportSettings::setCurrent(previous);
    QVERIFY(ended);
    QVERIFY(!signedIn);
    QCOMPARE(user.attempts, 3);
    QCOMPARE(user.boxes.filter(QStringLiteral("Your school code, user name or password are incorrect!")).size(), 3);
    QVERIFY2(user.boxes.constLast().contains(QStringLiteral("Too many login attempts.")),
             qPrintable(user.boxes.join(QLatin1Char('\n'))));
    QVERIFY(programEnds());
}

void TstKoldarMain::launchUrlOfTheServiceSignsIn()
{
    QVERIFY(writeUserFile());
    // A launch link the service issues for the teacher.
    QProcess print;
    print.start(TCloudPeerProcess::program(),
                {QStringLiteral("--database"), mFolder.filePath(QStringLiteral("school.fdb")),
                 QStringLiteral("--print-launch-url"), TCloudPeerProcess::defaultAccounts().constFirst().loginName,
                 QStringLiteral("--port"), QString::number(mPeer->port())});
    QVERIFY(print.waitForFinished(60000));
    const QString launchUrl = QString::fromLatin1(print.readAllStandardOutput()).trimmed();
    QVERIFY2(print.exitCode() == 0 && launchUrl.startsWith(QStringLiteral("zentoria://")),
             qPrintable(launchUrl + QString::fromLocal8Bit(print.readAllStandardError())));

    TPlayingUser user({QStringLiteral("unused")});
    TKoldarMain window(&mIdentity);
    QVERIFY(window.startup().checkLaunchUrl(QUrl(launchUrl)));
    bool signedIn = false;
    QVERIFY(runLogin(window, signedIn));
    QVERIFY2(signedIn, qPrintable(user.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(user.dialogs, 0);
    QVERIFY(window.session().isHttpDatabase());
    QVERIFY2(window.statusText().startsWith(QStringLiteral("Signed in as ")), qPrintable(window.statusText()));
}

void TstKoldarMain::launchUrlForAnotherHostIsIgnored()
{
    QVERIFY(writeUserFile());
    TPlayingUser user({QStringLiteral("unused")});
    user.cancelDialog = true;
    TKoldarMain window(&mIdentity);
    // A launch URL whose host is none of the service's: the token never leaves the
    // program, and the user signs in through the dialog instead.
    QVERIFY(window.startup().checkLaunchUrl(QUrl(QStringLiteral("zentoria://attacker.example.net/launch?token=abc"))));
    bool signedIn = true;
    QVERIFY(runLogin(window, signedIn));
    QVERIFY(!signedIn);
    QCOMPARE(user.dialogs, 1);
    QVERIFY(user.boxes.isEmpty());
}

void TstKoldarMain::missingFontEndsStartUp()
{
    QVERIFY(writeUserFile());
    QTemporaryDir fonts;
    QVERIFY(fonts.isValid());
    const QStringList searchPaths = QDir::searchPaths(QStringLiteral("fonts"));
    TPlayingUser user({QStringLiteral("unused")});
    bool started = true;
    {
        TKoldarMain window(&mIdentity);
        // No font at all: the first one cannot be registered.
        QDir::setSearchPaths(QStringLiteral("fonts"), {fonts.path()});
        started = window.start();
    }
    QDir::setSearchPaths(QStringLiteral("fonts"), searchPaths);
    QVERIFY(!started);
    QCOMPARE(user.boxes.size(), 1);
    QVERIFY2(user.boxes.constFirst().startsWith(
                 QStringLiteral("Loading Fonts: A problem has occurred during step 'Loading Fonts'.")),
             qPrintable(user.boxes.constFirst()));
    QVERIFY(programEnds());
}

QTEST_MAIN(TstKoldarMain)
#include "tst_koldar_main.moc"
