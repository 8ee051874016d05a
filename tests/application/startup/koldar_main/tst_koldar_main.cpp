#include "sign_in_support.h"

#include "application/program_identity.h"
#include "application/settings/program_settings.h"
#include "application/setup/frm_must_change_password.h"
#include "application/startup/frm_login.h"
#include "application/startup/koldar_main.h"
#include "application/startup/return_url.h"
#include "content/lti/lti_launch.h"
#include "content/users/user.h"
#include "database/http_ibase/http_ibase_driver.h"
#include "link_recorder.h"
#include "message_box_catcher.h"
#include "core/resources/search_paths.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_page.h"
#include "sound/audio/audio_system.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_system_null.h"
#include "test_paths.h"
#include "widget/message/scripted_answers.h"
#include "widget/message/fatal_quit.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtGui/QWindow>
#include <QtGui/QDesktopServices>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Plays the user while it lives: fills and sends each login dialog that shows (a password
// per attempt, the last one again when they run out), accepts each agreement and answers
// each message box with its first button, keeping "title: text" of the boxes.
class TPlayingUser : public TSignIn::TUser
{
public:
    explicit TPlayingUser(QStringList passwords,
                          QString loginName = TCloudPeerProcess::defaultAccounts().constFirst().loginName)
        : TUser(TSignIn::TAccount{loginName, passwords.value(0)})
        , mPasswords(std::move(passwords))
        , mLoginName(std::move(loginName))
    {
    }

    int dialogs = 0;
    int attempts = 0;
    bool cancelDialog = false;

private:
    void signIn(TfrmLogin *login) override
    {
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
        fillLogin(login, mLoginName.toLower(), password);
    }

    QStringList mPasswords;
    QString mLoginName;
};

bool programEnds()
{
    return isFatalQuitPending() && TSignIn::runPendingQuit();
}

// What the window logs goes here as well while it is set, before the usual handler.
std::function<void(const QString &)> messageWatch;
QtMessageHandler previousHandler = nullptr;

void watchMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (messageWatch)
        messageWatch(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

// The window's debug messages, whatever the environment's rules say.
QLoggingCategory::CategoryFilter previousFilter = nullptr;

void enableWindowDebug(QLoggingCategory *category)
{
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "kd.koldar_main") == 0)
        category->setEnabled(QtDebugMsg, true);
}

// Calls back as each window of the program hides, while it lives.
class TWindowHides : public QObject
{
public:
    explicit TWindowHides(std::function<void(QWidget *)> hidden)
        : mHidden(std::move(hidden))
    {
        qApp->installEventFilter(this);
    }
    ~TWindowHides() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            mHidden(static_cast<QWidget *>(watched));
        return false;
    }

private:
    std::function<void(QWidget *)> mHidden;
};

const TCloudPeerProcess::Account studentAccount{QStringLiteral("student"), QStringLiteral("Str0ng-Student-Pass"), 0};
// A student whose password breaks the school's rules (it has a space), not asked by the
// school to change it.
const TCloudPeerProcess::Account weakAccount{QStringLiteral("weakling"), QStringLiteral("weak pass 1"), 0};
// A student at a first sign-in, with the privacy policy and the welcome page still to see.
const TCloudPeerProcess::Account newcomerAccount{QStringLiteral("newcomer"), QStringLiteral("N3wcomer-Pass"), 0};

} // namespace

class TstKoldarMain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void signInThroughTheLoginDialog();
    void weakPasswordIsChangedThroughTheService();
    void threeFailedAttemptsEndTheProgram();
    void droppedConnectionDuringSignInIsReportedWithoutPassword();
    void connectionLostAfterSignInOffersRetry();
    void launchUrlOfTheServiceSignsIn();
    void launchUrlForAnotherHostIsIgnored();
    void unknownLaunchLinkIsNamed();
    void missingFontEndsStartUp();
    void closeAsksWhileBusyAndQuitsAfterTheClosingSound();
    void studentSignInStoresAgreementsWelcomeAndMessages();
    void declinedPrivacyPolicyEndsTheSignInBeforeTheWelcome();
    void firstSignInIsNeverABlankWindow();
    void failedDatabaseChangeBringsBackSettingsAndUser();
    void failedIniWriteKeepsTheNewSettings();
    void screenHeightSetsSquash_data();
    void screenHeightSetsSquash();
    void realScreenSetsSquash();
    void statusLineNamesUserAndDatabase_data();
    void statusLineNamesUserAndDatabase();
    void returnUrlOpensOnlyWebAddresses_data();
    void returnUrlOpensOnlyWebAddresses();

private:
    bool writeUserFile();
    bool runLogin(TKoldarMain &window, bool &signedIn);
    // The launch link the service issues for the teacher; empty, with the reason, when none.
    QString teacherLaunchUrl(QString *error) const;

    // What the scripted answers were asked, "kind: title: text".
    QStringList mAsked;
    // The sounds of start and close play on a device that plays nowhere.
    TWaveSystemNull mWaves{{}, {QStringLiteral("Speakers")}};
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mPeer;
    // While this file exists, the service drops the connection of every request.
    QString mDropSwitch;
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
    QDir::setSearchPaths(QStringLiteral("database"), {kdTestPath(KD_PACKAGED_PACK_DIR)});
    QString error;
    // The school's teacher, and a student with a password to change, both agreements, the
    // welcome page and a message of the school still to see.
    const QString path = mFolder.filePath(QStringLiteral("school.fdb"));
    const QStringList statements{
        QStringLiteral("UPDATE G_USER SET SHOW_LICENSE = 1, SHOW_PRIVACY_POLICY = 1, SHOW_FIRST_LOGIN_SCREEN = 1, "
                       "MUST_CHANGE_PASSWORD = 1 WHERE LOGIN_NAME = '%1'").arg(studentAccount.loginName),
        QStringLiteral("UPDATE G_USER SET SHOW_LICENSE = 0, SHOW_PRIVACY_POLICY = 1, SHOW_FIRST_LOGIN_SCREEN = 1 WHERE "
                       "LOGIN_NAME = '%1'").arg(newcomerAccount.loginName),
        QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE (MESSAGE_NUM, MESSAGE_TITLE, MESSAGE_TEXT, "
                       "MESSAGE_CREATED_UTC, SHOW_POPUP) VALUES (5, 'Concert', 'The concert is on Friday.', "
                       "CURRENT_TIMESTAMP, 1)"),
        QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE_APP (MESSAGE_NUM, APP_NUM) VALUES (5, 2)"),
        QStringLiteral("INSERT INTO G_USER_MESSAGE (MESSAGE_NUM, USER_NUM) SELECT 5, USER_NUM FROM G_USER "
                       "WHERE LOGIN_NAME = '%1'").arg(studentAccount.loginName)};
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("window"), mTransport,
                                               &error),
             qPrintable(error));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(path, TCloudPeerProcess::defaultAccounts() << studentAccount << weakAccount
                                                                                         << newcomerAccount,
                                                statements, &error),
             qPrintable(error));
    mDropSwitch = mFolder.filePath(QStringLiteral("drop-next"));
    mPeer = TCloudPeerFixture::serve(path, mAuthority, &error,
                                     {QStringLiteral("--drop-connection-switch"), mDropSwitch});
    QVERIFY2(mPeer, qPrintable(error));
}

void TstKoldarMain::init()
{
    TAudioSystem::instance()->setWaveSystem(&mWaves);
    // The forced password change is changed at once and the pages are read; boxes and
    // agreements are left to the playing user.
    mAsked.clear();
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        mAsked.append(asking.kind + QStringLiteral(": ") + asking.title + QStringLiteral(": ") + asking.text);
        return TSignIn::usualAnswer(asking);
    });
}

void TstKoldarMain::cleanup()
{
    // A test that failed must not leave its request to end the program to the next.
    QVERIFY(!TSignIn::finishTest());
}

bool TstKoldarMain::writeUserFile()
{
    return TSignIn::writeUserFile(mPeer->port(), mAuthority.caCertificateFile());
}

// Waits for the sign-in of a window that was just made (it starts itself from the event
// loop); false when the sign-in did not end.
bool TstKoldarMain::runLogin(TKoldarMain &window, bool &signedIn)
{
    QSignalSpy finished(&window, &TKoldarMain::loginFinished);
    if (!finished.wait(120000))
        return false;
    signedIn = finished.constFirst().constFirst().toBool();
    return true;
}

QString TstKoldarMain::teacherLaunchUrl(QString *error) const
{
    return mPeer->launchUrl({QStringLiteral("--database"), mFolder.filePath(QStringLiteral("school.fdb"))},
                            TCloudPeerProcess::defaultAccounts().constFirst().loginName, {}, error);
}

void TstKoldarMain::signInThroughTheLoginDialog()
{
    // A usual start in the language the program's texts are written in asks for no
    // catalogue that the build does not make.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^Unable to load Koldar translation")));
    QVERIFY(writeUserFile());
    TPlayingUser user({TCloudPeerProcess::defaultAccounts().constFirst().password});
    TKoldarMain window(&mIdentity);
    bool signedIn = false;
    QVERIFY(runLogin(window, signedIn));
    QVERIFY2(signedIn, qPrintable(user.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(user.dialogs, 1);
    QVERIFY(window.isLoggedIn());
    // The typed password has a space: the warning names the rule, then the change follows.
    QVERIFY2(user.boxes.contains(QStringLiteral("Password strength: Your password is not strong enough and must be "
                                                "changed.\n\nmust not contain spaces")),
             qPrintable(user.boxes.join(QLatin1Char('\n'))));
    QVERIFY2(mAsked.contains(QStringLiteral("TfrmMustChangePassword: : ")), qPrintable(mAsked.join(QLatin1Char('\n'))));
    // Shown maximised before the sign-in began.
    QVERIFY(window.isMaximized());
    QVERIFY2(window.statusText().startsWith(QStringLiteral("Version ")), qPrintable(window.statusText()));
    QVERIFY2(window.statusText().endsWith(QStringLiteral(" (Cloud school DEMO) ")), qPrintable(window.statusText()));
    QVERIFY2(window.statusText().contains(TCloudPeerProcess::defaultAccounts().constFirst().loginName,
                                          Qt::CaseInsensitive),
             qPrintable(window.statusText()));
    // The session runs on the cloud connection, with the local file beside it.
    QVERIFY(window.session().isHttpDatabase());
    QCOMPARE(window.session().localDatabase().connectionName(), QStringLiteral("koldar5local"));
    QVERIFY(window.session().localDatabase().isOpen());
    QVERIFY(window.session().currentUser()->userNum > 0);
}

// The change that a weak password calls for after the sign-in, made in the dialog itself:
// the service takes it with the password signed in with, and the new one signs in.
void TstKoldarMain::weakPasswordIsChangedThroughTheService()
{
    QVERIFY(writeUserFile());
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("TfrmMustChangePassword"))
            return std::nullopt;
        return TSignIn::usualAnswer(asking);
    });
    const QString chosen = QStringLiteral("Strong-Tune-2027");
    int filled = 0;
    QTimer filler;
    connect(&filler, &QTimer::timeout, this, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<TfrmMustChangePassword *>(window);
            if (!dialog || !dialog->isVisible() || dialog->property("filled").toBool())
                continue;
            dialog->setProperty("filled", true);
            ++filled;
            dialog->findChild<QLineEdit *>(QStringLiteral("lePassword"))->setText(chosen);
            dialog->findChild<QLineEdit *>(QStringLiteral("lePassword2"))->setText(chosen);
            dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
        }
    });
    filler.start(50);

    TPlayingUser user({weakAccount.password}, weakAccount.loginName);
    TKoldarMain window(&mIdentity);
    bool signedIn = false;
    QVERIFY(runLogin(window, signedIn));
    filler.stop();
    QVERIFY2(signedIn, qPrintable(user.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(filled, 1);
    QVERIFY2(!isFatalQuitPending(), qPrintable(user.boxes.join(QLatin1Char('\n'))));
    QVERIFY(!window.session().currentUser()->mustChangePassword);

    QString error;
    const TCloudPeerProcess::Account changed{weakAccount.loginName, chosen, weakAccount.accessLevel};
    QVERIFY2(TCloudPeerFixture::openConnection(QStringLiteral("weak-changed"), *mPeer, changed, &error).isOpen(),
             qPrintable(error));
    QVERIFY(!TCloudPeerFixture::openConnection(QStringLiteral("weak-before"), *mPeer, weakAccount, &error).isOpen());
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

// The first sign-in loses its connection: the box says so without the typed password, and
// the next attempt, with the connection back, signs in.
void TstKoldarMain::droppedConnectionDuringSignInIsReportedWithoutPassword()
{
    QVERIFY(writeUserFile());
    const TCloudTransportSettings previous = TCloudTransportSettings::current();
    TCloudTransportSettings transport = previous;
    transport.cloud.serviceEndpoints = {mPeer->entryPoint().toString()};
    TCloudTransportSettings::setCurrent(transport);
    // A switch left on by a failure would drop a request of the next test.
    const auto restore = qScopeGuard([this, &previous] {
        TCloudTransportSettings::setCurrent(previous);
        TScriptedAnswers::clear();
        QFile::remove(mDropSwitch);
    });
    QList<TScriptedAnswers::TAsked> reported;
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("TfrmMustChangePassword"))
            return 1;
        if (asking.kind == QLatin1String("TLessonViewerModal") || asking.kind == QLatin1String("TSetupWizard"))
            return 0;
        if (asking.kind == QLatin1String("error") || asking.kind == QLatin1String("warning"))
            reported.append(asking);
        // The connection is back once the user has read the box.
        if (asking.title == QLatin1String("Cloud service not available"))
            QFile::remove(mDropSwitch);
        return std::nullopt;
    });
    {
        QFile dropSwitch(mDropSwitch);
        QVERIFY(dropSwitch.open(QIODevice::WriteOnly));
    }

    const QString password = TCloudPeerProcess::defaultAccounts().constFirst().password;
    TPlayingUser user({password});
    TKoldarMain window(&mIdentity);
    bool signedIn = false;
    QVERIFY(runLogin(window, signedIn));
    QVERIFY2(signedIn, qPrintable(user.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(user.attempts, 2);
    const auto dropped = std::find_if(reported.cbegin(), reported.cend(), [](const TScriptedAnswers::TAsked &asked) {
        return asked.title == QLatin1String("Cloud service not available");
    });
    QVERIFY2(dropped != reported.cend(), qPrintable(user.boxes.join(QLatin1Char('\n'))));
    QVERIFY2(!dropped->text.contains(password) && !dropped->detail.contains(password),
             qPrintable(dropped->text + QLatin1Char('\n') + dropped->detail));
}

// The connection is lost between the sign-in and the loads after it: the window's check
// finds it closed and offers Retry and Close, without the password or the session's id,
// and Retry connects again and signs in.
void TstKoldarMain::connectionLostAfterSignInOffersRetry()
{
    // The lost connection's queries end before the new connection takes its name.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^QSqlDatabasePrivate::removeDatabase: .* still in use")));
    QVERIFY(writeUserFile());
    QList<TScriptedAnswers::TAsked> retryBoxes;
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("TfrmMustChangePassword"))
            return 1;
        if (asking.kind == QLatin1String("TLessonViewerModal") || asking.kind == QLatin1String("TSetupWizard"))
            return 0;
        if (asking.title != QLatin1String("Cloud connection"))
            return std::nullopt;
        retryBoxes.append(asking);
        return QMessageBox::Retry;
    });
    // Right before the check, a request of the session loses its connection; then the
    // service is back.
    bool dropped = false;
    bool lostWrite = false;
    bool openAfterLoss = true;
    QString sessionId;
    messageWatch = [&](const QString &message) {
        if (dropped || !message.contains(QLatin1String("before doStartupPostLogin")))
            return;
        dropped = true;
        QSqlDatabase database = QSqlDatabase::database(QStringLiteral("koldar5"), false);
        if (auto *driver = qobject_cast<THttpIBase::Driver *>(database.driver()))
            sessionId = driver->loginData().sessionId;
        {
            QFile dropSwitch(mDropSwitch);
            dropSwitch.open(QIODevice::WriteOnly);
        }
        QSqlQuery write(database);
        lostWrite = !write.exec(QStringLiteral("UPDATE G_USER SET FIRST_NAME = FIRST_NAME WHERE USER_NUM = -1"));
        openAfterLoss = database.isOpen();
        QFile::remove(mDropSwitch);
    };
    previousHandler = qInstallMessageHandler(watchMessages);
    previousFilter = QLoggingCategory::installFilter(enableWindowDebug);
    const auto restore = qScopeGuard([this] {
        qInstallMessageHandler(previousHandler);
        messageWatch = nullptr;
        QLoggingCategory::installFilter(previousFilter);
        TScriptedAnswers::clear();
        QFile::remove(mDropSwitch);
    });

    const QString password = TCloudPeerProcess::defaultAccounts().constFirst().password;
    TPlayingUser user({password});
    TKoldarMain window(&mIdentity);
    bool signedIn = false;
    QVERIFY(runLogin(window, signedIn));
    QVERIFY2(signedIn, qPrintable(user.boxes.join(QLatin1Char('\n'))));
    QVERIFY(dropped);
    QVERIFY(lostWrite);
    QVERIFY(!openAfterLoss);
    QVERIFY(!sessionId.isEmpty());

    QCOMPARE(retryBoxes.size(), 1);
    const TScriptedAnswers::TAsked &box = retryBoxes.constFirst();
    QCOMPARE(box.kind, QStringLiteral("warning"));
    QCOMPARE(box.text, QStringLiteral("We're having problems connecting to your Cloud service, during the step "
                                      "'preload'.\n\nThese problems are usually temporary, we recommend that you try "
                                      "again."));
    QVERIFY2(box.detail.startsWith(QStringLiteral("Try #1\n")), qPrintable(box.detail));
    for (const QString &step : {QStringLiteral(" b4clear "), QStringLiteral(" b4setdb "), QStringLiteral(" b4chord1 ")})
        QVERIFY2(box.detail.contains(step), qPrintable(box.detail));
    QVERIFY2(box.detail.contains(QStringLiteral(": koldar5 valid ")), qPrintable(box.detail));
    for (const QString &secret : {password, sessionId}) {
        QVERIFY2(!box.text.contains(secret) && !box.detail.contains(secret), qPrintable(box.detail));
    }
    // Signed in again on a connection of its own.
    QVERIFY(window.isLoggedIn());
    QVERIFY(window.session().database().isOpen());
    QVERIFY(window.session().isHttpDatabase());
}

void TstKoldarMain::launchUrlOfTheServiceSignsIn()
{
    QVERIFY(writeUserFile());
    // A launch link the service issues for the teacher.
    QString error;
    const QString launchUrl = teacherLaunchUrl(&error);
    QVERIFY2(launchUrl.startsWith(QStringLiteral("zentoria://")), qPrintable(launchUrl + error));

    TPlayingUser user({QStringLiteral("unused")});
    TKoldarMain window(&mIdentity);
    QVERIFY(window.startup().checkLaunchUrl(QUrl(launchUrl)));
    bool signedIn = false;
    QVERIFY(runLogin(window, signedIn));
    QVERIFY2(signedIn, qPrintable(user.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(user.dialogs, 0);
    QVERIFY(window.session().isHttpDatabase());
    QVERIFY(window.isLoggedIn());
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
    // No box but the one of a machine without MIDI output.
    const QStringList boxes = user.boxes.filter(QRegularExpression(QStringLiteral("^(?!MIDI output: )")));
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));
}

void TstKoldarMain::unknownLaunchLinkIsNamed()
{
    QVERIFY(writeUserFile());
    // The service's own link with a token it never issued.
    QString error;
    QUrl launchUrl(teacherLaunchUrl(&error));
    QVERIFY2(launchUrl.isValid() && !launchUrl.isEmpty(), qPrintable(error));
    QUrlQuery query(launchUrl);
    QVERIFY(query.hasQueryItem(QStringLiteral("token")));
    query.removeAllQueryItems(QStringLiteral("token"));
    query.addQueryItem(QStringLiteral("token"), QStringLiteral("never-issued"));
    launchUrl.setQuery(query);

    TPlayingUser user({QStringLiteral("unused")});
    TKoldarMain window(&mIdentity);
    QVERIFY(window.startup().checkLaunchUrl(launchUrl));
    bool signedIn = true;
    QVERIFY(runLogin(window, signedIn));
    QVERIFY(!signedIn);
    QCOMPARE(user.dialogs, 0);
    // Nobody typed a name or a password: the box names the link.
    const QStringList boxes = user.boxes.filter(QRegularExpression(QStringLiteral("^Login: ")));
    QVERIFY2(boxes.size() == 1
                 && boxes.constFirst().startsWith(
                     QStringLiteral("Login: This launch link cannot sign you in: it is unknown, used or expired.")),
             qPrintable(user.boxes.join(QLatin1Char('\n'))));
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
        QTRY_COMPARE_WITH_TIMEOUT(user.boxes.size(), 1, 60000);
        started = window.isVisible() || window.centralWidget();
    }
    QDir::setSearchPaths(QStringLiteral("fonts"), searchPaths);
    QVERIFY(!started);
    QVERIFY2(user.boxes.constFirst().startsWith(
                 QStringLiteral("Loading Fonts: A problem has occurred during step 'Loading Fonts'.")),
             qPrintable(user.boxes.constFirst()));
    QVERIFY(programEnds());
}

void TstKoldarMain::closeAsksWhileBusyAndQuitsAfterTheClosingSound()
{
    QVERIFY(writeUserFile());
    // The closing sound plays on a device that moves only with the clock, which nothing
    // moves here; the window's timers of the start-up chain run, the others are kept.
    TManualWaveClock clock;
    TWaveSystemNull waves({}, {QStringLiteral("Speakers")}, &clock);
    TAudioSystem::instance()->setWaveSystem(&waves);
    QList<int> delays;
    std::function<void()> kept;
    TKoldarMain::setSingleShot([&](int msec, QObject *context, std::function<void()> call) {
        if (msec == 10) {
            QTimer::singleShot(msec, context, std::move(call));
            return;
        }
        delays.append(msec);
        kept = std::move(call);
    });
    const auto restore = qScopeGuard([this] {
        TKoldarMain::setSingleShot({});
        TScriptedAnswers::clear();
        TAudioSystem::instance()->setWaveSystem(&mWaves);
    });

    TPlayingUser user({TCloudPeerProcess::defaultAccounts().constFirst().password});
    TKoldarMain window(&mIdentity);
    bool signedIn = false;
    QVERIFY(runLogin(window, signedIn));
    QVERIFY2(signedIn, qPrintable(user.boxes.join(QLatin1Char('\n'))));
    auto *pages = qobject_cast<TMainPages *>(window.centralWidget());
    QVERIFY(pages);
    TProgramSettings::instance()->mSchoolSoundSwitches.set(TProgramSettings::ssClosing, true);
    QVERIFY(!TProgramSettings::instance()->getClosingSound().isEmpty());

    QStringList asked;
    int answer = QMessageBox::No;
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        asked.append(asking.kind + QStringLiteral(": ") + asking.title + QStringLiteral(": ") + asking.text);
        return asking.kind == QLatin1String("question") ? answer : 0;
    });
    // An activity in front: the question, and No keeps everything as it was.
    pages->setMainInteractive(false);
    QVERIFY(!window.close());
    QCOMPARE(asked, QStringList{QStringLiteral("question: Close: Are you sure that you want to close the application?")});
    QVERIFY(window.isVisible());
    QVERIFY(!window.isClosing());
    QVERIFY(delays.isEmpty());

    // Yes: the closing page, then the close waits for the sound's length.
    asked.clear();
    answer = QMessageBox::Yes;
    QVERIFY(!window.close());
    QCOMPARE(asked.size(), 2);
    QVERIFY2(asked.constLast().startsWith(QStringLiteral("TLessonViewerModal: ")), qPrintable(asked.constLast()));
    QVERIFY(window.isClosing());
    QVERIFY(window.isVisible());
    QCOMPARE(delays.size(), 1);
    QVERIFY2(delays.constFirst() > 1000 && delays.constFirst() < 3000, qPrintable(QString::number(delays.constFirst())));

    // When the sound's time is up the program ends.
    QTimer::singleShot(0, qApp, kept);
    QCOMPARE(runMainLoop(), 0);

    // A second close request during the sound goes through at once, without a question.
    asked.clear();
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(window.close());
    QVERIFY(asked.isEmpty());
    QCOMPARE(delays.size(), 1);
    QApplication::setQuitOnLastWindowClosed(true);
    // One pass of an event loop for what the close left queued, so that it does not run in
    // the next test's first loop (which would end the next box at once).
    QEventLoop pass;
    QTimer::singleShot(0, &pass, [&pass] { pass.exit(1); });
    QCOMPARE(pass.exec(), 1);
}

void TstKoldarMain::studentSignInStoresAgreementsWelcomeAndMessages()
{
    QVERIFY(writeUserFile());
    QStringList asked;
    TKoldarMain *shown = nullptr;
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("TSetupWizard"))
            return 0;
        // The password that must change is changed first, before any page is up.
        if (asking.kind == QLatin1String("TfrmMustChangePassword")) {
            const TMainPages *pages = shown ? shown->findChild<TMainPages *>() : nullptr;
            asked.append(asking.kind + (pages && pages->currentPage() ? QStringLiteral(" over a page")
                                                                      : QStringLiteral(" before any page")));
            return 1;
        }
        // The agreements are accepted, the pages read; boxes are left to the playing user.
        const bool agreement = asking.kind == QLatin1String("TLicenseViewer");
        if (!agreement && asking.kind != QLatin1String("TLessonViewerModal"))
            return std::nullopt;
        asked.append(asking.kind + QStringLiteral(": ") + asking.title + QStringLiteral(": ") + asking.text);
        return agreement ? 1 : 0;
    });
    const auto restore = qScopeGuard([] { TScriptedAnswers::clear(); });

    TPlayingUser user({studentAccount.password}, studentAccount.loginName);
    TKoldarMain window(&mIdentity);
    shown = &window;
    bool signedIn = false;
    QVERIFY(runLogin(window, signedIn));
    QVERIFY2(signedIn, qPrintable(user.boxes.join(QLatin1Char('\n'))));
    QVERIFY(window.isLoggedIn());
    QVERIFY(window.session().isStudentLoggedIn());
    // The change is confirmed where it interrupts nothing.
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Your password has been changed."));
    // Every write of the student's own sign-in went through: no box reported a failure
    // (only the one of a machine without MIDI output may show).
    const QStringList boxes = user.boxes.filter(QRegularExpression(QStringLiteral("^(?!MIDI output: )")));
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));
    QCOMPARE(asked,
             (QStringList{QStringLiteral("TfrmMustChangePassword before any page"),
                          QStringLiteral("TLicenseViewer: Terms of use: "),
                          QStringLiteral("TLicenseViewer: Privacy policy: "),
                          QStringLiteral("TLessonViewerModal: Messages: <h2>Concert</h2><p>The concert is on "
                                         "Friday.</p>"),
                          // A student is welcomed with the students' page.
                          QStringLiteral("TLessonViewerModal: Welcome: qrc:/lessons/en-US/html-display/"
                                         "welcome_zentoria_stu.html")}));

    // What the school's database holds now.
    QString error;
    {
        QSqlDatabase teacher = TCloudPeerFixture::openConnection(QStringLiteral("teacher"), *mPeer, &error);
        QVERIFY2(teacher.isOpen(), qPrintable(error));
        QSqlQuery query(teacher);
        QVERIFY2(query.exec(QStringLiteral("SELECT SHOW_LICENSE, SHOW_PRIVACY_POLICY, SHOW_FIRST_LOGIN_SCREEN FROM "
                                           "G_USER WHERE LOGIN_NAME = '%1'")
                                .arg(studentAccount.loginName)),
                 qPrintable(query.lastError().text()));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 0);
        QCOMPARE(query.value(1).toInt(), 0);
        QCOMPARE(query.value(2).toInt(), 0);
        QVERIFY2(query.exec(QStringLiteral("SELECT MESSAGE_VIEWED_UTC FROM G_USER_MESSAGE WHERE MESSAGE_NUM = 5")),
                 qPrintable(query.lastError().text()));
        QVERIFY(query.next());
        QVERIFY(!query.value(0).isNull());
    }
}

// A newcomer's first sign-in, from the close of the login dialog to the start page: whenever
// the program's event loop runs, the titled box of the sign-in (or of a step inside it) or a
// dialog of the sign-in is up, so that the window is never blank; and the box is on the
// screen before the longest hold of the GUI thread (the connection check's wait).
// A dialog closes (hides) inside a pass of its own event loop; that loop ends with the pass,
// and the dialog's caller shows the box again before any further pass. The rest of that pass
// still runs the timers that were due, this watch's among them, with nothing up, though the
// program never gets back to an event loop in that state. So the watch counts the passes of
// the event loop (each begins with the dispatcher's aboutToBlock or awake) and takes a blank
// window only in a later pass than the one in which the last box or dialog hid: a wait for
// events, a processEvents or a nested loop with nothing up, however short, is still one.
void TstKoldarMain::firstSignInIsNeverABlankWindow()
{
    QVERIFY(writeUserFile());
    QString error;
    {
        QSqlDatabase teacher = TCloudPeerFixture::openConnection(QStringLiteral("teacher"), *mPeer, &error);
        QVERIFY2(teacher.isOpen(), qPrintable(error));
        QSqlQuery query(teacher);
        QVERIFY2(query.exec(QStringLiteral("UPDATE G_USER SET SHOW_PRIVACY_POLICY = 1, SHOW_FIRST_LOGIN_SCREEN = 1 "
                                           "WHERE LOGIN_NAME = '%1'")
                                .arg(newcomerAccount.loginName)),
                 qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("teacher"));

    TPlayingUser user({newcomerAccount.password}, newcomerAccount.loginName);
    TKoldarMain window(&mIdentity);
    bool loginSeen = false;
    bool pageUp = false;
    QStringList blank;
    QElapsedTimer clock;
    clock.start();
    qint64 lastPoll = -1;
    qint64 longestHold = 0;
    bool boxShownBefore = false;
    bool boxShownBeforeLongest = false;
    const auto boxIsUp = [] {
        const TProgressForm *box = TLongRunningTask::sharedForm();
        return box && box->isVisible() && !box->windowTitle().trimmed().isEmpty();
    };
    const auto boxOrDialogIsUp = [&] {
        const QWidget *modal = QApplication::activeModalWidget();
        return boxIsUp() || (modal && modal->isVisible());
    };
    quint64 passes = 0;
    // The pass in which the last box or dialog hid, leaving nothing up; none before one has.
    std::optional<quint64> blankSincePass;
    QObject passWatch;
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &passWatch,
            [&] { ++passes; });
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &passWatch, [&] { ++passes; });
    const TWindowHides hides([&](QWidget *hidden) {
        if ((hidden == TLongRunningTask::sharedForm() || hidden->isModal()) && !boxOrDialogIsUp())
            blankSincePass = passes;
    });
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (pageUp)
            return;
        for (QWidget *shown : QApplication::topLevelWidgets()) {
            if (qobject_cast<TfrmLogin *>(shown) && shown->isVisible()) {
                loginSeen = true;
                return;
            }
        }
        if (!loginSeen)
            return;
        const TMainPages *pages = window.findChild<TMainPages *>();
        if (pages && pages->currentPage() && pages->currentPage()->isVisible()) {
            pageUp = true;
            return;
        }
        const qint64 now = clock.elapsed();
        if (lastPoll >= 0 && now - lastPoll > longestHold) {
            longestHold = now - lastPoll;
            boxShownBeforeLongest = boxShownBefore;
        }
        lastPoll = now;
        const TProgressForm *box = TLongRunningTask::sharedForm();
        boxShownBefore = boxIsUp() && box->windowHandle() && box->windowHandle()->isExposed();
        if (!boxOrDialogIsUp() && blankSincePass != passes)
            blank.append(QString::number(now) + QStringLiteral(" ms"));
    });
    poll.start(1);
    bool signedIn = false;
    QVERIFY(runLogin(window, signedIn));
    QVERIFY2(signedIn, qPrintable(user.boxes.join(QLatin1Char('\n'))));
    QTRY_VERIFY_WITH_TIMEOUT(pageUp, 30000);
    QVERIFY(loginSeen);
    // The privacy policy and the welcome page of a first sign-in were asked.
    QVERIFY2(mAsked.contains(QStringLiteral("TLicenseViewer: Privacy policy: ")), qPrintable(mAsked.join(QLatin1Char('\n'))));
    QVERIFY2(blank.isEmpty(), qPrintable(QStringLiteral("no box and no dialog at ") + blank.join(QStringLiteral(", "))));
    // The connection check holds the GUI thread for its wait: the box was drawn before.
    QVERIFY2(longestHold >= 400, qPrintable(QString::number(longestHold)));
    QVERIFY(boxShownBeforeLongest);
}

// A student who declines the privacy policy at a first sign-in is not signed in: the program
// ends without the welcome page, and the school keeps both to show at the next sign-in.
void TstKoldarMain::declinedPrivacyPolicyEndsTheSignInBeforeTheWelcome()
{
    QVERIFY(writeUserFile());
    QStringList asked;
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("TSetupWizard"))
            return 0;
        if (asking.kind != QLatin1String("TLicenseViewer") && asking.kind != QLatin1String("TLessonViewerModal"))
            return std::nullopt;
        asked.append(asking.kind + QStringLiteral(": ") + asking.title);
        return 0;
    });
    QStringList warnings;
    messageWatch = [&](const QString &message) {
        if (message.contains(QLatin1String("first-login flag")))
            warnings << message;
    };
    previousHandler = qInstallMessageHandler(watchMessages);
    const auto restore = qScopeGuard([] {
        qInstallMessageHandler(previousHandler);
        messageWatch = nullptr;
        TScriptedAnswers::clear();
    });

    TPlayingUser user({newcomerAccount.password}, newcomerAccount.loginName);
    {
        TKoldarMain window(&mIdentity);
        bool signedIn = true;
        QVERIFY(runLogin(window, signedIn));
        QVERIFY(!signedIn);
        QVERIFY(!window.isLoggedIn());
    }
    QCOMPARE(asked, QStringList{QStringLiteral("TLicenseViewer: Privacy policy")});
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));

    QString error;
    QSqlDatabase teacher = TCloudPeerFixture::openConnection(QStringLiteral("teacher-privacy"), *mPeer, &error);
    QVERIFY2(teacher.isOpen(), qPrintable(error));
    QSqlQuery query(teacher);
    QVERIFY2(query.exec(QStringLiteral("SELECT SHOW_PRIVACY_POLICY, SHOW_FIRST_LOGIN_SCREEN FROM G_USER WHERE "
                                       "LOGIN_NAME = '%1'")
                            .arg(newcomerAccount.loginName)),
             qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 1);
    QCOMPARE(query.value(1).toInt(), 1);
}

void TstKoldarMain::failedDatabaseChangeBringsBackSettingsAndUser()
{
    QVERIFY(writeUserFile());
    TPlayingUser user({TCloudPeerProcess::defaultAccounts().constFirst().password});
    TKoldarMain window(&mIdentity);
    bool signedIn = false;
    QVERIFY(runLogin(window, signedIn));
    QVERIFY2(signedIn, qPrintable(user.boxes.join(QLatin1Char('\n'))));
    const int userNum = window.session().currentUser()->userNum;
    QVERIFY(userNum > 0);
    user.boxes.clear();

    // A school server that does not answer.
    TProgramSettings settings = *TProgramSettings::instance();
    settings.mDatabaseCloud = false;
    settings.mDatabaseRemote = true;
    settings.mDatabaseServer = QStringLiteral("127.0.0.1");
    settings.mDatabasePort = 1;
    settings.mDatabaseName = QStringLiteral("school.fdb");
    QVERIFY(!window.changeDatabaseSettings(settings, &window));

    QVERIFY2(!user.boxes.filter(QStringLiteral("Network Database Error: ")).isEmpty(),
             qPrintable(user.boxes.join(QLatin1Char('\n'))));
    // The previous settings again, and the same user signed in again on the cloud.
    const TProgramSettings *current = TProgramSettings::instance();
    QVERIFY(current->isCloud());
    QVERIFY(!current->mDatabaseRemote);
    QVERIFY(current->mDatabasePort != 1);
    QVERIFY(window.isLoggedIn());
    QVERIFY(window.session().isHttpDatabase());
    QVERIFY(window.session().database().isOpen());
    QCOMPARE(window.session().currentUser()->userNum, userNum);
    QCOMPARE(user.dialogs, 2);
}

// The new settings work but cannot be saved: the user is told where the file is, the
// program goes on with them, and the call says they were not saved.
void TstKoldarMain::failedIniWriteKeepsTheNewSettings()
{
    QVERIFY(writeUserFile());
    TPlayingUser user({TCloudPeerProcess::defaultAccounts().constFirst().password});
    TKoldarMain window(&mIdentity);
    bool signedIn = false;
    QVERIFY(runLogin(window, signedIn));
    QVERIFY2(signedIn, qPrintable(user.boxes.join(QLatin1Char('\n'))));
    user.boxes.clear();

    // A folder where the file should be: it can be neither written nor replaced, also by root.
    const QString iniFile = TProgramSettings::userIniFile();
    const QString kept = iniFile + QStringLiteral(".kept");
    QFile::remove(kept);
    QVERIFY(QFile::rename(iniFile, kept));
    QVERIFY(QDir().mkdir(iniFile));
    const auto restore = qScopeGuard([&iniFile, &kept] {
        QDir().rmdir(iniFile);
        QFile::rename(kept, iniFile);
    });

    TProgramSettings settings = *TProgramSettings::instance();
    settings.mDelayBeforePlayMsecs = 1234;
    QVERIFY(!window.changeDatabaseSettings(settings, &window));
    QVERIFY(programEnds());

    const TProgramSettings *current = TProgramSettings::instance();
    // The box names the file that could not be written.
    const QString expected = current->appName()
        + QStringLiteral(" can't save your changes: Please ensure that you can write to the ini file, shown below.  "
                         "(This generally means having Administrator access on your local machine, but only when "
                         "making changes to settings.)\n\n%1")
              .arg(iniFile);
    QVERIFY2(std::any_of(user.boxes.cbegin(), user.boxes.cend(),
                         [&expected](const QString &box) { return box.startsWith(expected); }),
             qPrintable(user.boxes.join(QLatin1Char('\n'))));
    // Signed in again on the new settings, which stay.
    QCOMPARE(current->mDelayBeforePlayMsecs, 1234);
    QVERIFY(window.isLoggedIn());
    QVERIFY(window.session().database().isOpen());
    QCOMPARE(user.dialogs, 2);
}

void TstKoldarMain::screenHeightSetsSquash_data()
{
    QTest::addColumn<QList<int>>("heights");
    QTest::addColumn<QList<bool>>("squashed");

    QTest::newRow("full HD") << QList<int>{1080} << QList<bool>{false};
    QTest::newRow("laptop") << QList<int>{900} << QList<bool>{true};
    QTest::newRow("edge") << QList<int>{999, 1000} << QList<bool>{true, false};
    QTest::newRow("moved between screens") << QList<int>{1080, 900, 900, 1080} << QList<bool>{false, true, true, false};
}

void TstKoldarMain::screenHeightSetsSquash()
{
    QFETCH(QList<int>, heights);
    QFETCH(QList<bool>, squashed);

    int height = 0;
    TKoldarMain::setSingleShot([](int, QObject *, std::function<void()>) {});
    TKoldarMain::setScreenHeight([&height](const QWidget *) { return height; });
    const auto restore = qScopeGuard([] {
        TKoldarMain::setSingleShot({});
        TKoldarMain::setScreenHeight({});
    });
    TKoldarMain window(&mIdentity);
    QVERIFY(!window.property("vsquash").isValid());
    for (qsizetype i = 0; i < heights.size(); ++i) {
        height = heights.at(i);
        window.checkScreenHeight();
        QCOMPARE(window.property("vsquash").toBool(), squashed.at(i));
    }
}

// Run on an X server whose screen the test registration sets up: KD_SCREEN_HEIGHT names the
// screen's height and KD_EXPECT_VSQUASH (0 or 1) the property the window must take from it.
void TstKoldarMain::realScreenSetsSquash()
{
    if (!qEnvironmentVariableIsSet("KD_SCREEN_HEIGHT"))
        QSKIP("Needs an X server screen of a known size");
    const int screenHeight = qEnvironmentVariableIntValue("KD_SCREEN_HEIGHT");
    const bool expected = qEnvironmentVariableIntValue("KD_EXPECT_VSQUASH") != 0;
    QVERIFY(QGuiApplication::primaryScreen());
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().height(), screenHeight);

    TKoldarMain::setSingleShot([](int, QObject *, std::function<void()>) {});
    const auto restore = qScopeGuard([] { TKoldarMain::setSingleShot({}); });
    TKoldarMain window(&mIdentity);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.property("vsquash").isValid());
    QCOMPARE(window.property("vsquash").toBool(), expected);
}

void TstKoldarMain::statusLineNamesUserAndDatabase_data()
{
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("school");
    QTest::addColumn<QString>("launch");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("userText");

    QTest::newRow("local, nobody signed in") << false << QString() << QString() << QString() << QString()
                                             << QStringLiteral("User: (None) (Local)");
    QTest::newRow("network") << false << QStringLiteral("school.example.net") << QString() << QString()
                             << QStringLiteral("Ann") << QStringLiteral("User: Lee, Ann (ann) (Network)");
    QTest::newRow("cloud school") << true << QString() << QStringLiteral("DEMO") << QString()
                                  << QStringLiteral("Ann") << QStringLiteral("User: Lee, Ann (ann) (Cloud school DEMO)");
    QTest::newRow("cloud without school") << true << QString() << QString() << QString() << QStringLiteral("Ann")
                                          << QStringLiteral("User: Lee, Ann (ann) (Cloud)");
    QTest::newRow("launch for a task")
        << true << QString() << QStringLiteral("DEMO")
        << QStringLiteral(R"(<lti resource_link_title="Scales 1" custom_resource_task="1"/>)")
        << QStringLiteral("Ann") << QStringLiteral("User: Lee, Ann (Cloud LTI) -  (Task: Scales 1)");
    QTest::newRow("launch for grading")
        << true << QString() << QStringLiteral("DEMO")
        << QStringLiteral(R"(<lti resource_link_title="Exam" custom_resource_grading="1"/>)")
        << QStringLiteral("Ann") << QStringLiteral("User: Lee, Ann (Cloud LTI) -  (Assessment: Exam)");
}

void TstKoldarMain::statusLineNamesUserAndDatabase()
{
    QFETCH(bool, cloud);
    QFETCH(QString, host);
    QFETCH(QString, school);
    QFETCH(QString, launch);
    QFETCH(QString, firstName);
    QFETCH(QString, userText);

    // The window is not started: its timers are kept and never run.
    TKoldarMain::setSingleShot([](int, QObject *, std::function<void()>) {});
    {
        TKoldarMain window(&mIdentity);
        TProgramSettings *settings = TProgramSettings::instance();
        settings->mDatabaseCloud = cloud;
        settings->mCloudSchool = school;
        settings->mLtiSession = !launch.isEmpty();
        if (!launch.isEmpty())
            TLtiLaunch::parse(settings->mLtiLaunch, launch);
        if (!host.isEmpty()) {
            window.session().setDatabase(TDatabase::addFirebirdConnection(
                QStringLiteral("network"), host, QStringLiteral("school.fdb"), QStringLiteral("SYSDBA"), QString(),
                3050));
        }
        TUser user;
        user.userNum = firstName.isEmpty() ? 0 : 7;
        if (!firstName.isEmpty()) {
            user.firstName = firstName;
            user.lastName = QStringLiteral("Lee");
            user.loginName = QStringLiteral("ann");
        }
        window.session().setCurrentUser(user, false, false);
        window.refreshStatusLine();
        const QString text = window.statusText();
        QVERIFY2(text.startsWith(QStringLiteral("Version ")), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral(" - ") + userText + QLatin1Char(' ')), qPrintable(text));
        window.session().setDatabase(QSqlDatabase());
    }
    TKoldarMain::setSingleShot({});
}

void TstKoldarMain::returnUrlOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("returnUrl");
    QTest::addColumn<QString>("opened");

    QTest::newRow("https with query") << QStringLiteral("https://lms.example.org/return?launch=42&sig=abc")
                                      << QStringLiteral("https://lms.example.org/return?launch=42&sig=abc");
    QTest::newRow("http") << QStringLiteral("http://lms.example.org/") << QStringLiteral("http://lms.example.org/");
    QTest::newRow("scheme in capitals") << QStringLiteral("HTTPS://lms.example.org/a")
                                        << QStringLiteral("https://lms.example.org/a");
    QTest::newRow("no host") << QStringLiteral("https:///return") << QString();
    QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << QString();
    QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << QString();
    QTest::newRow("mail") << QStringLiteral("mailto:teacher@example.org") << QString();
    QTest::newRow("other program") << QStringLiteral("zentoria://lms.example.org/launch") << QString();
    QTest::newRow("relative") << QStringLiteral("/return?x=1") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TstKoldarMain::returnUrlOpensOnlyWebAddresses()
{
    QFETCH(QString, returnUrl);
    QFETCH(QString, opened);

    // The address as the launch record keeps it.
    TLtiLaunch launch;
    TLtiLaunch::parse(launch, QStringLiteral("<lti launch_presentation_return_url=\"%1\"/>")
                                  .arg(returnUrl.toHtmlEscaped()));
    TLinkRecorder recorder;
    for (const char *scheme : {"http", "https", "file", "mailto", "javascript", "zentoria"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    const bool done = openLaunchReturnUrl(launch.returnUrl());
    for (const char *scheme : {"http", "https", "file", "mailto", "javascript", "zentoria"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

    QCOMPARE(done, !opened.isEmpty());
    if (opened.isEmpty()) {
        QVERIFY(recorder.opened.isEmpty());
    } else {
        QCOMPARE(recorder.opened.size(), 1);
        QCOMPARE(recorder.opened.constFirst().toString(QUrl::FullyEncoded), opened);
    }
}

QTEST_MAIN(TstKoldarMain)
#include "tst_koldar_main.moc"
