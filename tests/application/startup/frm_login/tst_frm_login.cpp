// The login dialog against the local stand-in of the cloud service.

#include "cloud_peer_fixture.h"
#include "link_recorder.h"
#include "memory_secret_store.h"
#include "message_box_catcher.h"
#include "packaged_test_database.h"

#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "application/settings/remembered_passwords.h"
#include "application/startup/frm_login.h"
#include "database/database/database.h"
#include "forms/admin/settings_network_proxy.h"
#include "widget/message/fatal_quit.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

// Whether each text begins with the expected one, in order: error boxes may add the
// sentence that points to the instructor and the one that says the program closes.
bool beginWith(const QStringList &texts, const QStringList &expected)
{
    // Different lengths fail at once, so a box too many is noticed and the index stays inside both
    // lists.
    if (texts.size() != expected.size())
        return false;
    for (qsizetype index = 0; index < texts.size(); ++index) {
        if (!texts[index].startsWith(expected[index]))
            return false;
    }
    return true;
}

const QString refusedBox = QStringLiteral("Your school code, user name or password are incorrect!");
const QString tooManyBox = QStringLiteral("Too many login attempts.");

} // namespace

// The dialog works on two handles: mLocal, the local database, and mMain, the program's main
// connection, which a successful sign-in turns into the cloud connection. The peer process and its
// certificates serve the whole run, while settings, remembered passwords and both connections are
// set up anew for each test.
class TstFrmLogin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void signsIn();
    void rightPasswordAfterAWrongOne();
    void failedAttempts_data();
    void failedAttempts();
    void missingEntries_data();
    void missingEntries();
    void lengthsWithoutAnOpenConnection();
    void forgottenPasswordLink_data();
    void forgottenPasswordLink();
    void proxyLink();

private:
    void enter(TfrmLogin &dialog, const QString &name, const QString &password, const QString &school);
    static QUrl lastOpened();

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mPeer;
    TPackagedTestDatabase mDatabases{QStringLiteral("login")};
    // Read once from the packaged database and given to the settings in init(), so the local
    // content counts as being as new as the service's.
    int mContentVersion = 0;
    // Passed to the in-memory store that init() installs for remembered passwords, and emptied
    // before each test so that none carries over.
    QHash<QString, QString> mKeyring;
    // Receives the https links the dialog opens, so no browser starts and the address can be
    // checked.
    TLinkRecorder mLinks;
    QSqlDatabase mMain;
    QSqlDatabase mLocal;
};

void TstFrmLogin::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_DATA_HOME", QFile::encodeName(mFolder.filePath(QStringLiteral("user"))));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, mFolder.filePath(QStringLiteral("system")));
    // The handler is called by the name "open", so TLinkRecorder must keep a slot of that name. It
    // stays registered until cleanupTestCase().
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &mLinks, "open");

    QString error;
    mPeer = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("login"),
                                             mFolder.filePath(QStringLiteral("school.fdb")), {}, &error);
    // A peer that didn't start comes back as null, with the reason in the error text; init() uses
    // the peer without checking again.
    QVERIFY2(mPeer, qPrintable(error));
    // The service's content is the packaged one: a sign-in runs no content update.
    const QSqlDatabase packaged = mDatabases.open();
    TTaskResult result;
    int dbVersion = 0;
    // Delivers both versions in one call; only the content version is needed later.
    QVERIFY(TDatabase::dbVersions(result, packaged, dbVersion, mContentVersion));
}

void TstFrmLogin::cleanupTestCase()
{
    // The handler is taken away while mLinks still exists, because the registration refers to that
    // object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    mPeer.reset();
}

void TstFrmLogin::init()
{
    mKeyring.clear();
    TRememberedPasswords::setStore(std::make_unique<TMemorySecretStore>(mKeyring));
    // Starts from default settings, so a host or user number left by an earlier sign-in doesn't
    // carry over. The host is then pointed at the peer process.
    TProgramSettings::setInstance(TProgramSettings());
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(2, QStringLiteral("Zentoria"));
    settings->mCloudSchool = QStringLiteral("DEMO");
    settings->mCloudHost = mPeer->entryPoint().toString();
    settings->mLocalContentVersion = mContentVersion;
    // Tests that look into the user's file must find only what they, or the dialog, wrote.
    QFile::remove(TProgramSettings::userIniFile());
    mLinks.opened.clear();
    // The program's main connection before the sign-in: the local database under its usual name.
    mLocal = mDatabases.open();
    // A second connection to the same database file as mLocal. The name "koldar5" matters:
    // failedAttempts() expects the dialog to restore the connection under it.
    mMain = TDatabase::addFirebirdConnection(QStringLiteral("koldar5"), QString(), mLocal.databaseName(),
                                             QStringLiteral("SYSDBA"), QString(), -1);
    QVERIFY(mMain.open());
}

void TstFrmLogin::cleanup()
{
    // The member has to let go of its connection first: Qt warns that a connection is still in use
    // when it is removed while a handle to it exists.
    mMain = QSqlDatabase();
    for (const QString &name : {QStringLiteral("koldar5"), QStringLiteral("koldar5test")}) {
        // The second argument keeps the lookup from opening the connection. A name that isn't
        // registered gives an invalid handle, on which close() does nothing.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    // Lets a quit that a test left pending take its course before the next test asks about it.
    if (isFatalQuitPending())
        runMainLoop();
}

// setText() replaces what is in the fields, so the same dialog can be filled in again for a
// further attempt.
void TstFrmLogin::enter(TfrmLogin &dialog, const QString &name, const QString &password, const QString &school)
{
    dialog.findChild<QLineEdit *>(QStringLiteral("nameEdit"))->setText(name);
    dialog.findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->setText(password);
    dialog.findChild<QLineEdit *>(QStringLiteral("schoolCodeEdit"))->setText(school);
}

// Typed in small letters with blanks round it, the name is sent trimmed and upper-cased
// (the service matches it in any case); the password loses only its blanks.
void TstFrmLogin::signsIn()
{
    const TCloudPeerProcess::Account account = TCloudPeerProcess::defaultAccounts().constFirst();
    TfrmLogin dialog(mMain, mLocal, nullptr);
    dialog.show();
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("windowCaption"))->text(), QStringLiteral("Cloud Login"));
    enter(dialog, QStringLiteral("  ") + account.loginName + QStringLiteral(" "),
          QStringLiteral(" ") + account.password + QStringLiteral("  "), QStringLiteral(" demo "));
    TMessageBoxCatcher boxes;
    // The whole sign-in runs inside click(), so the results can be read right after it.
    dialog.findChild<QPushButton *>(QStringLiteral("btnStart"))->click();
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(dialog.loginResult, 1);
    QCOMPARE(dialog.userName, account.loginName.toUpper());
    QCOMPARE(dialog.password, account.password);
    QCOMPARE(dialog.schoolCode, QStringLiteral("DEMO"));
    QVERIFY(dialog.userNum > 0);
    // The number goes to two places, the dialog and the settings, and both must name the same
    // user.
    QCOMPARE(dialog.userNum, TProgramSettings::instance()->mCloudUserNum);
    QVERIFY(!dialog.isVisible());
    // The caller's handle is the cloud connection now.
    QVERIFY(mMain.isOpen());
    QVERIFY(TDatabase::isHttpDriver(mMain));
    QVERIFY(TProgramSettings::instance()->mDatabaseCloud);
}

// A mistyped password, then the right one, in the same dialog: the second attempt goes to
// the same service and signs in, and the user's file keeps its host all along.
void TstFrmLogin::rightPasswordAfterAWrongOne()
{
    const TCloudPeerProcess::Account account = TCloudPeerProcess::defaultAccounts().constFirst();
    TProgramSettings *settings = TProgramSettings::instance();
    // init() removed the user's file, so it is written here first; otherwise there would be no
    // stored host to compare with.
    QVERIFY(settings->writeIniUser(false));
    const auto storedHost = [] {
        return QSettings(TProgramSettings::userIniFile(), QSettings::IniFormat)
            .value(QStringLiteral("database/cloudHost"))
            .toString();
    };
    // Later reads are compared with this first one and not with the peer's address, so the form in
    // which the file keeps the host doesn't matter.
    const QString stored = storedHost();
    QVERIFY(!stored.isEmpty());

    TfrmLogin dialog(mMain, mLocal, nullptr);
    dialog.show();
    TMessageBoxCatcher boxes;
    enter(dialog, account.loginName, QStringLiteral("mistyped"), QStringLiteral("DEMO"));
    dialog.findChild<QPushButton *>(QStringLiteral("btnStart"))->click();
    // loginResult stays 0 as long as nobody is signed in and becomes 1 on success.
    QCOMPARE(dialog.loginResult, 0);
    QVERIFY(dialog.isVisible());
    QCOMPARE(settings->mCloudHost, mPeer->entryPoint().toString());
    QCOMPARE(storedHost(), stored);

    enter(dialog, account.loginName, account.password, QStringLiteral("DEMO"));
    dialog.findChild<QPushButton *>(QStringLiteral("btnStart"))->click();
    // One box over both attempts: the refusal of the first. The second must not show anything.
    QVERIFY2(beginWith(boxes.texts, {refusedBox}), qPrintable(boxes.seen.join(QLatin1Char('|'))));
    QCOMPARE(dialog.loginResult, 1);
    // The successful attempt is counted too: one refused and one accepted make 2.
    QCOMPARE(dialog.loginAttempts, 2);
    QVERIFY(!dialog.isVisible());
    QVERIFY(TDatabase::isHttpDriver(mMain));
    QCOMPARE(settings->mCloudHost, mPeer->entryPoint().toString());
    QCOMPARE(storedHost(), stored);
}

void TstFrmLogin::failedAttempts_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QStringList>("boxes");

    // Three refusals and then the closing message make four boxes for three attempts.
    QTest::newRow("three allowed") << 3 << QStringList{refusedBox, refusedBox, refusedBox, tooManyBox};
    // Signing in again from inside a form: one attempt, closed without a word of its own.
    QTest::newRow("one allowed") << 1 << QStringList{refusedBox};
}

// Each failed attempt counts and puts the local connection back under its usual name; the
// last one allowed closes the dialog, and with more than one allowed ends the program.
void TstFrmLogin::failedAttempts()
{
    QFETCH(int, maximum);
    QFETCH(QStringList, boxes);

    TfrmLogin dialog(mMain, mLocal, nullptr);
    // Set before the first click, since each refusal is measured against this limit.
    dialog.maxLoginAttempts = maximum;
    dialog.show();
    enter(dialog, QStringLiteral("teacher"), QStringLiteral("not the password"), QStringLiteral("DEMO"));
    TMessageBoxCatcher answers;
    // The fields are filled in once and the same entries are sent each time. The check at the top
    // of the loop shows that the dialog stays open up to the last allowed attempt; with a maximum
    // of 3 it is still visible before the third click and gone after it.
    for (int attempt = 1; attempt <= maximum; ++attempt) {
        QVERIFY(dialog.isVisible());
        dialog.findChild<QPushButton *>(QStringLiteral("btnStart"))->click();
        QCOMPARE(dialog.loginAttempts, attempt);
        // The service that refused stays the one to ask.
        QCOMPARE(TProgramSettings::instance()->mCloudHost, mPeer->entryPoint().toString());
        QCOMPARE(dialog.loginResult, 0);
        // An open handle alone wouldn't prove the return to the local database, so the driver, the
        // connection name and the database file are checked as well.
        QVERIFY(mMain.isOpen());
        QVERIFY(!TDatabase::isHttpDriver(mMain));
        QCOMPARE(mMain.connectionName(), QStringLiteral("koldar5"));
        QCOMPARE(mMain.databaseName(), mLocal.databaseName());
    }
    QVERIFY(!dialog.isVisible());
    QVERIFY2(beginWith(answers.texts, boxes), qPrintable(answers.seen.join(QLatin1Char('|'))));
    // Takes the part of the first box before the first colon and blank, which is its title.
    QCOMPARE(answers.seen.constFirst().section(QStringLiteral(": "), 0, 0), QStringLiteral("Login"));
    QCOMPARE(isFatalQuitPending(), maximum > 1);
    // Running the loop shows that the pending quit ends the program with a failure code.
    if (maximum > 1)
        QCOMPARE(runMainLoop(), EXIT_FAILURE);
}

void TstFrmLogin::missingEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("school");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("focus");

    // Each row lacks one entry and has the other two, so the warning can only be about that one.
    // Blanks alone count as missing.
    QTest::newRow("no name") << " " << "pw" << "OTHER" << "You must enter a name!" << "nameEdit";
    QTest::newRow("no password") << "teacher" << "  " << "OTHER" << "You must enter a password!" << "passwordEdit";
    QTest::newRow("no school code") << "teacher" << "pw" << "" << "You must enter a cloud school code!"
                                    << "schoolCodeEdit";
}

// A missing entry counts no attempt; the school code typed is kept all the same.
void TstFrmLogin::missingEntries()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, school);
    QFETCH(QString, warning);
    QFETCH(QString, focus);

    TfrmLogin dialog(mMain, mLocal, nullptr);
    dialog.show();
    // The focus is checked further down, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    enter(dialog, name, password, school);
    TMessageBoxCatcher boxes;
    dialog.findChild<QPushButton *>(QStringLiteral("btnStart"))->click();
    QCOMPARE(boxes.texts, QStringList{warning});
    QCOMPARE(dialog.loginAttempts, 0);
    QVERIFY(dialog.isVisible());
    // Asks the dialog for its own focus widget, which doesn't depend on the dialog being the
    // active window. If there is none, the comparison fails with an empty name instead of using a
    // null pointer.
    QCOMPARE(dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString(), focus);
    QSettings file(TProgramSettings::userIniFile(), QSettings::IniFormat);
    // "OTHER" differs from the "DEMO" that init() puts into the settings, so finding it in the
    // file shows that the typed code was saved although the attempt was stopped.
    QCOMPARE(file.value(QStringLiteral("database/cloudSchool")).toString(), school);
    QVERIFY(file.value(QStringLiteral("database/databaseCloud")).toBool());
}

void TstFrmLogin::lengthsWithoutAnOpenConnection()
{
    // With the main connection closed, the dialog must still limit its fields, and does so on
    // being built: 40 characters for the name, 20 for the password and 100 for the school code.
    mMain.close();
    TfrmLogin dialog(mMain, mLocal, nullptr);
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("nameEdit"))->maxLength(), 40);
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->maxLength(), 20);
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("schoolCodeEdit"))->maxLength(), 100);
}

void TstFrmLogin::forgottenPasswordLink_data()
{
    QTest::addColumn<QString>("school");
    QTest::addColumn<QString>("query");

    // The typed code is trimmed and upper-cased before it goes into the link: " demo " becomes
    // DEMO.
    QTest::newRow("a school code typed") << " demo " << "school_code=DEMO";
    QTest::newRow("no school code") << "" << "";
}

void TstFrmLogin::forgottenPasswordLink()
{
    QFETCH(QString, school);
    QFETCH(QString, query);

    TfrmLogin dialog(mMain, mLocal, nullptr);
    dialog.findChild<QLineEdit *>(QStringLiteral("schoolCodeEdit"))->setText(school);
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("labelForgottenPassword"));
    // A label that opened links itself wouldn't emit linkActivated, and the dialog couldn't add
    // the school code to the address.
    QVERIFY(!label->openExternalLinks());
    const QString page = TProgramBuildSettings::current().supportPageUrl;
    QVERIFY(label->text().contains(page));
    // Emits the label's signal by name, as a click on the link would, without having to find the
    // link's place in the text.
    QMetaObject::invokeMethod(label, "linkActivated", Q_ARG(QString, page));
    QCOMPARE(mLinks.opened.size(), 1);
    QCOMPARE(mLinks.opened.first().query(), query);
    // Without its query the opened address must be the support page unchanged, so the school code
    // is the only thing added.
    QCOMPARE(mLinks.opened.first().adjusted(QUrl::RemoveQuery).toString(), page);
}

// The link says whether the hidden page holds manual settings.
void TstFrmLogin::proxyLink()
{
    TfrmLogin dialog(mMain, mLocal, nullptr);
    dialog.show();
    auto *link = dialog.findChild<QLabel *>(QStringLiteral("labelShowProxy"));
    auto *page = dialog.findChild<TSettingsNetworkProxy *>(QStringLiteral("proxyGroup"));
    QVERIFY(link->text().contains(QLatin1String(">Show proxy settings<")));
    QVERIFY(!page->isVisible());
    // The same link opens and closes the page, and its text changes with the state.
    QMetaObject::invokeMethod(link, "linkActivated", Q_ARG(QString, QStringLiteral("proxy:")));
    QVERIFY(page->isVisible());
    QVERIFY(link->text().contains(QLatin1String(">Hide proxy settings<")));

    // Invalid manual settings keep the page open.
    page->findChild<QRadioButton *>(QStringLiteral("proxyModeManual"))->click();
    {
        // Limited to this block, so the catcher is gone before the link is used again with a valid
        // host.
        TMessageBoxCatcher boxes;
        QMetaObject::invokeMethod(link, "linkActivated", Q_ARG(QString, QStringLiteral("proxy:")));
        QCOMPARE(boxes.seen, QStringList{QStringLiteral("Proxy Settings: You must enter the host name or address of "
                                                        "the proxy server.")});
    }
    QVERIFY(page->isVisible());
    // With a host name the manual settings are accepted and the page can close. The link then
    // mentions them, since the page that holds them is out of sight.
    page->findChild<QLineEdit *>(QStringLiteral("proxyHost"))->setText(QStringLiteral("proxy.school"));
    QMetaObject::invokeMethod(link, "linkActivated", Q_ARG(QString, QStringLiteral("proxy:")));
    QVERIFY(!page->isVisible());
    QVERIFY(link->text().contains(QLatin1String(">Show proxy settings (manual settings are enabled)<")));
}

QTEST_MAIN(TstFrmLogin)
#include "tst_frm_login.moc"
