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
    void serviceVersionRefused_data();
    void serviceVersionRefused();
    void unreachableServiceOffersProxySettings_data();
    void unreachableServiceOffersProxySettings();

private:
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mPeer;
    int mContentVersion = 0;
};

void TstProgramStartupCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_DATA_HOME", QFile::encodeName(mFolder.filePath(QStringLiteral("user"))));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, mFolder.filePath(QStringLiteral("system")));
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));

    QString error;
    mPeer = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("startup"),
                                             mFolder.filePath(QStringLiteral("school.fdb")), {}, &error);
    QVERIFY2(mPeer, qPrintable(error));

    // The service's content is the packaged one: the sign-in runs no content update.
    TPackagedTestDatabase packaged;
    QSqlDatabase database = packaged.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    int dbVersion = 0;
    QVERIFY(TDatabase::dbVersions(result, database, dbVersion, mContentVersion));
}

void TstProgramStartupCloud::init()
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mCloudSchool = QStringLiteral("DEMO");
    settings->mCloudHost = mPeer->entryPoint().toString();
    settings->mLocalContentVersion = mContentVersion;
    settings->mCloudProxyHideDetails = false;
}

void TstProgramStartupCloud::cleanup()
{
    QSqlDatabase::database(connectionName, false).close();
    QSqlDatabase::removeDatabase(connectionName);
}

void TstProgramStartupCloud::passwordSignIn_data()
{
    QTest::addColumn<QString>("schoolCode");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("boxes");

    const QString right = TCloudPeerProcess::defaultAccounts().constFirst().password;
    QTest::newRow("right password") << QStringLiteral("DEMO") << right << QStringList();
    QTest::newRow("wrong password") << QStringLiteral("DEMO") << QStringLiteral("not the password")
                                    << QStringList{QStringLiteral("Login: Your school code, user name or password are "
                                                                  "incorrect!\n\nPlease contact your instructor if "
                                                                  "the problem persists.")};
}

void TstProgramStartupCloud::passwordSignIn()
{
    QFETCH(QString, schoolCode);
    QFETCH(QString, password);
    QFETCH(QStringList, boxes);

    TProgramSettings *settings = TProgramSettings::instance();
    settings->mCloudUserNum = -2;
    const QString service = settings->mCloudHost;
    QSqlDatabase database;
    bool ok = false;
    TMessageBoxCatcher answer(QMessageBox::NoButton);
    ok = TProgramStartup::connectHttpDatabase(database, nullptr, connectionName, schoolCode,
                                              TCloudPeerProcess::defaultAccounts().constFirst().loginName, password,
                                              QSqlDatabase());
    QCOMPARE(answer.seen, boxes);
    QCOMPARE(ok, boxes.isEmpty());
    QSettings user(TProgramSettings::userIniFile(), QSettings::IniFormat);
    if (ok) {
        QVERIFY(database.isOpen());
        QVERIFY(settings->mCloudUserNum > 0);
        QCOMPARE(settings->mCloudHost, service);
    } else {
        // A failed sign-in forgets the service host, in memory and in the user's file.
        QVERIFY(settings->mCloudHost.isEmpty());
        QVERIFY(user.value(QStringLiteral("database/cloudHost")).toString().isEmpty());
    }
}

void TstProgramStartupCloud::serviceVersionRefused_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("text");

    QTest::newRow("759") << 759 << QStringLiteral("You have a later version of Zentoria than your cloud service supports.");
    QTest::newRow("761") << 761 << QStringLiteral("Your cloud service requires a later version of Zentoria.");
}

void TstProgramStartupCloud::serviceVersionRefused()
{
    QFETCH(int, version);
    QFETCH(QString, text);

    QString error;
    const QString path = mFolder.filePath(QStringLiteral("school-%1.fdb").arg(version));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(
                 path, {QStringLiteral("UPDATE G_VERSION SET VERSION_NUM = %1").arg(version)}, &error),
             qPrintable(error));
    std::unique_ptr<TCloudPeerProcess> peer = TCloudPeerFixture::serve(path, mAuthority, &error);
    QVERIFY2(peer, qPrintable(error));
    TProgramSettings::instance()->mCloudHost = peer->entryPoint().toString();

    const TCloudPeerProcess::Account account = TCloudPeerProcess::defaultAccounts().constFirst();
    QSqlDatabase database;
    TMessageBoxCatcher answer(QMessageBox::NoButton);
    QVERIFY(!TProgramStartup::connectHttpDatabase(database, nullptr, connectionName, QStringLiteral("DEMO"),
                                                  account.loginName, account.password, QSqlDatabase()));
    QCOMPARE(answer.seen.size(), 1);
    const QString box = answer.seen.constFirst();
    QVERIFY2(box.startsWith(QStringLiteral("Cloud Service Error: <html><body>") + text), qPrintable(box));
    QVERIFY2(box.contains(QStringLiteral("cloudsupport/download/?schoolcode=DEMO")), qPrintable(box));
}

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
    settings->mCloudHost = unreachable.toString();
    settings->mCloudProxyHideDetails = hideDetails;

    const QString proxyText = QStringLiteral("Proxy settings...");
    TMessageBoxCatcher answer(QMessageBox::NoButton, proxyText);
    QSqlDatabase database;
    bool proxyRequested = false;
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
    QCOMPARE(answer.buttons.constFirst().contains(proxyText), offered);
    QCOMPARE(proxyRequested, offered);
}

QTEST_MAIN(TstProgramStartupCloud)
#include "tst_program_startup_cloud.moc"
