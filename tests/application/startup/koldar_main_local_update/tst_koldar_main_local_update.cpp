// The program's start on a computer whose local database was made by an earlier build, as
// that build left it beside the cloud school (with this computer's settings): the user signs
// in through the login dialog, and the local database beside the session is of this build.
#include "packaged_test_database.h"
#include "sign_in_support.h"

#include "application/program_identity.h"
#include "application/settings/program_settings.h"
#include "application/startup/koldar_main.h"
#include "content/users/user.h"
#include "core/resources/search_paths.h"
#include "database/database/database.h"
#include "sound/audio/audio_system.h"
#include "sound/wave/wave_system_null.h"
#include "test_paths.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtTest/QtTest>

namespace {

} // namespace

class TstKoldarMainLocalUpdate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void signInOnTheLocalDatabaseOfAnEarlierBuild();

private:
    QTemporaryDir mFolder;
    TWaveSystemNull mWaves{{}, {QStringLiteral("Speakers")}};
    TProgramIdentity mIdentity{2};
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mPeer;
    QString mLocalFile;
};

void TstKoldarMainLocalUpdate::initTestCase()
{
    QVERIFY(mFolder.isValid());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_DATA_HOME", QFile::encodeName(mFolder.filePath(QStringLiteral("user"))));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, mFolder.filePath(QStringLiteral("system")));
    setupSearchPaths();
    QDir::setSearchPaths(QStringLiteral("database"), {kdTestPath(KD_PACKAGED_PACK_DIR)});
    TAudioSystem::instance()->setWaveSystem(&mWaves);
    QString error;
    mPeer = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("window"),
                                             mFolder.filePath(QStringLiteral("school.fdb")), {}, &error);
    QVERIFY2(mPeer, qPrintable(error));
    QVERIFY(TSignIn::writeUserFile(mPeer->port(), mAuthority.caCertificateFile()));

    // The local database as the earlier build left it, where the program keeps it.
    mLocalFile = TProgramSettings::instance()->getDBPathAndFile(QStringLiteral("koldar75.fdb"));
    QVERIFY(QDir().mkpath(QFileInfo(mLocalFile).absolutePath()));
    QVERIFY(QFile::copy(kdTestPath(KD_EARLIER_BUILD_DATABASE), mLocalFile));
    QVERIFY(QFile::setPermissions(mLocalFile, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY2(TCloudPeerFixture::runStatements(
                 mLocalFile, {QStringLiteral("UPDATE G_SETTINGS SET REPORT_PAPER = 'A4', LANG_RHYTHM = 0")}, &error),
             qPrintable(error));
}

void TstKoldarMainLocalUpdate::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainLocalUpdate::signInOnTheLocalDatabaseOfAnEarlierBuild()
{
    TScriptedAnswers::install(TSignIn::usualAnswer);
    TSignIn::TUser user(TSignIn::TAccount{TCloudPeerProcess::defaultAccounts().constFirst().loginName,
                                          TCloudPeerProcess::defaultAccounts().constFirst().password});
    TKoldarMain window(&mIdentity);
    QSignalSpy finished(&window, &TKoldarMain::loginFinished);
    QVERIFY(finished.wait(120000));
    QVERIFY2(finished.constFirst().constFirst().toBool(), qPrintable(user.boxes.join(QLatin1Char('\n'))));
    QVERIFY(window.isLoggedIn());
    QVERIFY(window.session().isHttpDatabase());
    QVERIFY(window.session().currentUser()->userNum > 0);
    // No start-up step failed on the way.
    QVERIFY2(user.boxes.filter(QStringLiteral("Error")).isEmpty(), qPrintable(user.boxes.join(QLatin1Char('\n'))));

    // Beside the session, the local file of this build, complete: nothing left beside it.
    const QSqlDatabase local = window.session().localDatabase();
    QVERIFY(local.isOpen());
    QCOMPARE(local.databaseName(), QDir::toNativeSeparators(mLocalFile));
    TTaskResult result;
    QCOMPARE(TDatabase::schemaDigest(result, local), TDatabase::packagedSchemaDigest(QStringLiteral("koldar7.fdb")));
    QCOMPARE(TSignIn::rowsOf(local, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                                   "'C_INSTRUMENT_RECORDING'")),
             QStringList{QStringLiteral("1")});
    // The supplied content is this build's: the level rows it supplies and the earlier build
    // lacked are there.
    const QString instruments = QStringLiteral("SELECT LEVEL_DEF_NUM, INSTRUMENT_NUM FROM L_INSTRUMENT "
                                               "WHERE LEVEL_DEF_NUM < 1000000 ORDER BY 1, 2");
    TPackagedTestDatabase packaged;
    const QStringList buildInstruments = TPackagedTestDatabase::rows(packaged.open(), instruments);
    QVERIFY(buildInstruments.size() > 10);
    QCOMPARE(TPackagedTestDatabase::rows(local, instruments), buildInstruments);
    const QFileInfo file(mLocalFile);
    QCOMPARE(file.dir().entryList({file.fileName() + QStringLiteral(".*")}, QDir::Files), QStringList());
}

QTEST_MAIN(TstKoldarMainLocalUpdate)
#include "tst_koldar_main_local_update.moc"
