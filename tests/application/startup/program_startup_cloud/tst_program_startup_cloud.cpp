/*
 * Runs cloud sign-ins of TProgramStartup against a service process on this computer and checks the
 * message boxes, the returned flag, the open connection and the host settings left behind. The
 * service is started once in initTestCase and shared through mPeer. init puts the settings
 * singleton back to that service before each data row, and cleanup removes the switches file, the
 * changed transport and the named connection after it. Tests that need another host or another
 * database version change the settings or start a peer of their own, and rely on these two steps
 * to undo it.
 */
#include "cloud_peer_fixture.h"
#include "message_box_catcher.h"
#include "packaged_test_database.h"

#include "application/settings/program_settings.h"
#include "application/startup/program_startup.h"
#include "core/task_result.h"
#include "database/database/database.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

#include <memory>

namespace {

const QString connectionName = QStringLiteral("koldar5");
// Box texts are compared as "title: text". A wrong password, an unknown name and an unknown school
// all expect this one text, so the user isn't told which part was wrong.
const QString refused = QStringLiteral("Login: Your school code, user name or password are incorrect!\n\nPlease "
                                       "contact your instructor if the problem persists.");

// Reads the host from the user's ini file through a QSettings of its own, not from mCloudHost, so
// a test can tell the saved host from the one in use. A missing key gives an empty string.
QString storedHost()
{
    return QSettings(TProgramSettings::userIniFile(), QSettings::IniFormat)
        .value(QStringLiteral("database/cloudHost"))
        .toString();
}

} // namespace

class TstProgramStartupCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void passwordSignIn_data();
    void passwordSignIn();
    void wrongPasswordThenRightPassword();
    void unreachableHostLetsTheOtherHostsTry_data();
    void unreachableHostLetsTheOtherHostsTry();
    void serviceVersionRefused_data();
    void serviceVersionRefused();
    void unreachableServiceOffersProxySettings_data();
    void unreachableServiceOffersProxySettings();

private:
    // Declared before mPeer and so destroyed after it: the peer is released while the folder with
    // its database still exists.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mPeer;
    // Read from the packaged database in initTestCase and handed to the settings by init; 0 until
    // then.
    int mContentVersion = 0;
    // The service's switches, read at every sign-in.
    QString mSwitchesFile;
};

// A failed check here keeps the tests from running, so they may use mPeer without a null check.
void TstProgramStartupCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_DATA_HOME", QFile::encodeName(mFolder.filePath(QStringLiteral("user"))));
    // Applies only to QSettings objects created afterwards, so it comes before the settings
    // singleton is initialised. The variables above are set early for the same reason, and
    // processes started later inherit them.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, mFolder.filePath(QStringLiteral("system")));
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));

    QString error;
    // mTransport is the baseline from here on: cleanup makes it current again after each test, and
    // a test that needs other hosts changes a copy. On failure the pointer is null and error holds
    // the text shown below.
    mPeer = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("startup"),
                                             mFolder.filePath(QStringLiteral("school.fdb")), {}, &error);
    QVERIFY2(mPeer, qPrintable(error));

    // The service's content is the packaged one: the sign-in runs no content update.
    TPackagedTestDatabase packaged;
    QSqlDatabase database = packaged.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    int dbVersion = 0;
    // Only the content version is kept; dbVersion just fills the parameter.
    QVERIFY(TDatabase::dbVersions(result, database, dbVersion, mContentVersion));
    // The name is the service's database path plus a suffix. The file doesn't exist yet: a row
    // that needs switches writes it.
    mSwitchesFile = mFolder.filePath(QStringLiteral("school.fdb.switches.json"));
}

// Runs before each data row, because a sign-in may leave another host in the singleton. The
// unreachable host test, for one, ends with mCloudHost different from the saved host.
void TstProgramStartupCloud::init()
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mCloudSchool = QStringLiteral("DEMO");
    settings->mCloudHost = mPeer->entryPoint().toString();
    settings->mLocalContentVersion = mContentVersion;
    settings->mCloudProxyHideDetails = false;
    // The host as the user's file holds it, as ./tools/run writes it for the demo.
    QVERIFY(settings->writeIniUser(false));
}

// Runs after a failed row too, so a leftover switch or host list can't fail the rows that follow.
// Removing a file that isn't there returns false, which is fine here.
void TstProgramStartupCloud::cleanup()
{
    QFile::remove(mSwitchesFile);
    TCloudTransportSettings::setCurrent(mTransport);
    // The false argument keeps the lookup from opening the connection. The tests' own QSqlDatabase
    // handles are locals and are gone by now, so the name can be removed and used again by the
    // next row.
    QSqlDatabase::database(connectionName, false).close();
    QSqlDatabase::removeDatabase(connectionName);
}

void TstProgramStartupCloud::passwordSignIn_data()
{
    QTest::addColumn<QString>("schoolCode");
    QTest::addColumn<QString>("loginName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("switches");
    // Doubles as the expected outcome: an empty list means the sign-in succeeds without a box.
    QTest::addColumn<QStringList>("boxes");

    const TCloudPeerProcess::Account account = TCloudPeerProcess::defaultAccounts().constFirst();
    QTest::newRow("right password") << "DEMO" << account.loginName << account.password << QByteArray()
                                    << QStringList();
    QTest::newRow("wrong password") << "DEMO" << account.loginName << "not the password" << QByteArray()
                                    << QStringList{refused};
    QTest::newRow("unknown name") << "DEMO" << "nobody" << account.password << QByteArray() << QStringList{refused};
    QTest::newRow("unknown school") << "OTHER" << account.loginName << account.password << QByteArray()
                                    << QStringList{refused};
    // Name, password and school are those of the first row; only the switches differ, so the
    // refusal comes from them. Its text differs from the one for wrong credentials.
    QTest::newRow("disabled account")
        << "DEMO" << account.loginName << account.password << QByteArray("{\"users_disabled\": [\"TEACHER\"]}")
        << QStringList{QStringLiteral("Cloud service not available: Your account is disabled.\n\nPlease contact your "
                                      "instructor if the problem persists.")};
}

// A sign-in the service refuses changes no connection setting, in memory or in the user's
// file: the next sign-in goes to the same service.
void TstProgramStartupCloud::passwordSignIn()
{
    QFETCH(QString, schoolCode);
    QFETCH(QString, loginName);
    QFETCH(QString, password);
    QFETCH(QByteArray, switches);
    QFETCH(QStringList, boxes);

    if (!switches.isEmpty()) {
        // The file object ends with this block, which closes and flushes it before the sign-in
        // makes the service read it.
        QFile file(mSwitchesFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(switches);
    }
    TProgramSettings *settings = TProgramSettings::instance();
    // Not positive, so a positive number afterwards can only come from this sign-in and not from
    // an earlier row.
    settings->mCloudUserNum = -2;
    const QString service = settings->mCloudHost;
    const QString stored = storedHost();
    // With an empty value the last comparison would also pass when no host was ever saved.
    QVERIFY(!stored.isEmpty());
    QSqlDatabase database;
    TMessageBoxCatcher answer(QMessageBox::NoButton);
    const bool ok = TProgramStartup::connectHttpDatabase(database, nullptr, connectionName, schoolCode, loginName,
                                                         password, QSqlDatabase());
    // Compared first, so that a failure prints the text of the boxes and not just a wrong flag.
    // For "wrong password" the list has one entry: ok must be false, the database closed and the
    // user number still not positive.
    QCOMPARE(answer.seen, boxes);
    QCOMPARE(ok, boxes.isEmpty());
    QCOMPARE(database.isOpen(), ok);
    QCOMPARE(settings->mCloudUserNum > 0, ok);
    QCOMPARE(settings->mCloudHost, service);
    QCOMPARE(storedHost(), stored);
}

// The road of the demo's first sign-in: a mistyped password, then the right one, in one run.
void TstProgramStartupCloud::wrongPasswordThenRightPassword()
{
    const TCloudPeerProcess::Account account = TCloudPeerProcess::defaultAccounts().constFirst();
    TMessageBoxCatcher answer(QMessageBox::NoButton);
    QSqlDatabase database;
    QVERIFY(!TProgramStartup::connectHttpDatabase(database, nullptr, connectionName, QStringLiteral("DEMO"),
                                                  account.loginName, QStringLiteral("mistyped"), QSqlDatabase()));
    QCOMPARE(answer.seen, QStringList{refused});
    QSqlDatabase::database(connectionName, false).close();
    QSqlDatabase::removeDatabase(connectionName);
    database = QSqlDatabase();

    QVERIFY(TProgramStartup::connectHttpDatabase(database, nullptr, connectionName, QStringLiteral("DEMO"),
                                                 account.loginName, account.password, QSqlDatabase()));
    // The catcher keeps collecting through both sign-ins, so a list that still has its one entry
    // shows that the second raised no box.
    QCOMPARE(answer.seen, QStringList{refused});
    QVERIFY(database.isOpen());
    QVERIFY(TProgramSettings::instance()->mCloudUserNum > 0);
    QCOMPARE(TProgramSettings::instance()->mCloudHost, mPeer->entryPoint().toString());
}

void TstProgramStartupCloud::unreachableHostLetsTheOtherHostsTry_data()
{
    QTest::addColumn<bool>("savedReached");
    QTest::addColumn<bool>("listReached");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("box"); // the start of the one box; empty: signed in

    const QString right = TCloudPeerProcess::defaultAccounts().constFirst().password;
    // Only the start of the text, as the check uses startsWith; the refusal text passes the same
    // check in full.
    const QString unreachable = QStringLiteral("Cloud service not available: Zentoria couldn't connect");
    QTest::newRow("saved host out of reach, another answers") << false << true << right << QString();
    QTest::newRow("every host out of reach") << false << false << right << unreachable;
    // A refusal is final: the unreachable host of the list is never tried after it.
    QTest::newRow("refused by the saved host") << true << false << QStringLiteral("wrong") << refused;
}

// Only a service out of reach has the program try its other hosts; the host saved for the
// next start stays the one the user's file holds, whatever came of the sign-in.
void TstProgramStartupCloud::unreachableHostLetsTheOtherHostsTry()
{
    QFETCH(bool, savedReached);
    QFETCH(bool, listReached);
    QFETCH(QString, password);
    QFETCH(QString, box);

    // Loopback ports nobody listens on.
    QUrl unreachable = mPeer->entryPoint();
    // Only the port changes; scheme and host name stay those of the running service.
    unreachable.setPort(1);
    QUrl otherUnreachable = unreachable;
    // A second port makes the list's host differ from the saved one, so two attempts can be told
    // from one host tried alone.
    otherUnreachable.setPort(2);
    const QString service = mPeer->entryPoint().toString();
    TCloudTransportSettings transport = mTransport;
    // The list holds exactly one host, which keeps the request count below predictable.
    transport.cloud.serviceEndpoints = {listReached ? service : otherUnreachable.toString()};
    TCloudTransportSettings::setCurrent(transport);
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mCloudHost = savedReached ? service : unreachable.toString();
    // Saved before storedHost is read, so the file holds this row's host and not the one init
    // wrote.
    QVERIFY(settings->writeIniUser(false));
    const QString stored = storedHost();

    TMessageBoxCatcher answer(QMessageBox::NoButton);
    QSqlDatabase database;
    const bool ok = TProgramStartup::connectHttpDatabase(database, nullptr, connectionName, QStringLiteral("DEMO"),
                                                         TCloudPeerProcess::defaultAccounts().constFirst().loginName,
                                                         password, QSqlDatabase());
    QCOMPARE(ok, box.isEmpty());
    if (ok) {
        // The saved host that didn't answer is passed over silently once another host signs the
        // user in.
        QCOMPARE(answer.seen, QStringList());
        // The host that answered serves this session.
        QCOMPARE(settings->mCloudHost, service);
    } else {
        QCOMPARE(answer.seen.size(), 1);
        QVERIFY2(answer.seen.constFirst().startsWith(box), qPrintable(answer.seen.constFirst()));
        QCOMPARE(settings->mCloudHost, savedReached ? service : unreachable.toString());
        // Counts the "start" requests posted. With both hosts out of reach it is 2, the saved host
        // and the one in the list; when the saved host answers with a refusal it is 1, as the list
        // isn't tried.
        QCOMPARE(TCloudPeerFixture::postedRequests(database, QStringLiteral("start")), savedReached ? 1 : 2);
    }
    // In the first row the two settings now differ: mCloudHost is the service that answered, while
    // the file still names port 1.
    QCOMPARE(storedHost(), stored);
}

// The versions lie one below and one above 760, the version the local database tests expect of
// this program, so each side of the comparison gets its own text.
void TstProgramStartupCloud::serviceVersionRefused_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("text");

    QTest::newRow("759") << 759 << QStringLiteral("You have a later version of Zentoria than your cloud service supports.");
    QTest::newRow("761") << 761 << QStringLiteral("Your cloud service requires a later version of Zentoria.");
}

// Each row starts a second service on a database whose version number was changed, and leaves
// mPeer untouched. The right account is used, so the version is the only ground for refusal.
void TstProgramStartupCloud::serviceVersionRefused()
{
    QFETCH(int, version);
    QFETCH(QString, text);

    QString error;
    const QString path = mFolder.filePath(QStringLiteral("school-%1.fdb").arg(version));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(
                 path, {QStringLiteral("UPDATE G_VERSION SET VERSION_NUM = %1").arg(version)}, &error),
             qPrintable(error));
    // Uses the same authority as mPeer, so the current transport settings serve for this peer too.
    // It lives until the function returns, longer than the database handle declared after it.
    std::unique_ptr<TCloudPeerProcess> peer = TCloudPeerFixture::serve(path, mAuthority, &error);
    QVERIFY2(peer, qPrintable(error));
    // Changed in memory only; init sets it back to mPeer before the next row.
    TProgramSettings::instance()->mCloudHost = peer->entryPoint().toString();

    const TCloudPeerProcess::Account account = TCloudPeerProcess::defaultAccounts().constFirst();
    QSqlDatabase database;
    TMessageBoxCatcher answer(QMessageBox::NoButton);
    QVERIFY(!TProgramStartup::connectHttpDatabase(database, nullptr, connectionName, QStringLiteral("DEMO"),
                                                  account.loginName, account.password, QSqlDatabase()));
    QCOMPARE(answer.seen.size(), 1);
    const QString box = answer.seen.constFirst();
    QVERIFY2(box.startsWith(QStringLiteral("Cloud Service Error: <html><body>") + text), qPrintable(box));
    // The school code given at sign-in has to reach the download address in the text.
    QVERIFY2(box.contains(QStringLiteral("cloudsupport/download/?schoolcode=DEMO")), qPrintable(box));
}

// The button is expected only for a token sign-in with the proxy details not hidden. The password
// row leaves them unhidden as well, to show that the kind of sign-in decides.
void TstProgramStartupCloud::unreachableServiceOffersProxySettings_data()
{
    QTest::addColumn<bool>("tokenMode");
    QTest::addColumn<bool>("hideDetails");
    QTest::addColumn<bool>("offered");

    QTest::newRow("token") << true << false << true;
    QTest::newRow("token, proxy details hidden") << true << true << false;
    QTest::newRow("password") << false << false << false;
}

void TstProgramStartupCloud::unreachableServiceOffersProxySettings()
{
    QFETCH(bool, tokenMode);
    QFETCH(bool, hideDetails);
    QFETCH(bool, offered);

    // A loopback port nobody listens on.
    QUrl unreachable = mPeer->entryPoint();
    unreachable.setPort(1);
    TProgramSettings *settings = TProgramSettings::instance();
    // The password sign-in takes its host from here, while the token sign-in gets the same address
    // as an argument.
    settings->mCloudHost = unreachable.toString();
    settings->mCloudProxyHideDetails = hideDetails;

    const QString proxyText = QStringLiteral("Proxy settings...");
    // The catcher is given the button's text, so that in the row that offers it the request comes
    // back through proxyRequested.
    TMessageBoxCatcher answer(QMessageBox::NoButton, proxyText);
    QSqlDatabase database;
    bool proxyRequested = false;
    // Starts as true so that the check for failure passes only if the call returned false.
    bool ok = true;
    if (tokenMode) {
        ok = TProgramStartup::connectHttpDatabaseToken(database, nullptr, connectionName, unreachable.toString(),
                                                       QStringLiteral("token"), QSqlDatabase(), proxyRequested);
    } else {
        ok = TProgramStartup::connectHttpDatabase(database, nullptr, connectionName, QStringLiteral("DEMO"),
                                                  QStringLiteral("TEACHER"), QStringLiteral("x"), QSqlDatabase());
    }
    QVERIFY(!ok);
    QCOMPARE(answer.seen.size(), 1);
    QVERIFY2(answer.seen.constFirst().startsWith(
                 QStringLiteral("Cloud service not available: Zentoria couldn't connect to your Cloud service, please "
                                "check the following items")),
             qPrintable(answer.seen.constFirst()));
    // Checks the button itself; the next line checks that the caller learns of the request. The
    // password call has no such parameter, so there the flag stays false.
    QCOMPARE(answer.buttons.constFirst().contains(proxyText), offered);
    QCOMPARE(proxyRequested, offered);
}

// With Qt Widgets in use the macro creates a QApplication, which the message boxes need.
QTEST_MAIN(TstProgramStartupCloud)
#include "tst_program_startup_cloud.moc"
