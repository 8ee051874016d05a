// The program's start on a school's local database made by an earlier build: the teacher
// signs in through the login dialog and finds the school as it was.
#include "report_fixture.h"
#include "sign_in_support.h"

#include "application/program_identity.h"
#include "application/settings/program_settings.h"
#include "application/startup/koldar_main.h"
#include "content/users/user.h"
#include "core/resources/search_paths.h"
#include "database/database/database.h"
#include "database/user_password/user_password.h"
#include "sound/audio/audio_system.h"
#include "sound/wave/wave_system_null.h"
#include "test_paths.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

namespace {

const QString teacherPassword = QStringLiteral("Teach-Long-Pass-7");

// Runs the statements on the database file through a connection of its own.
bool changeFile(const QString &file, const QStringList &statements)
{
    const QString name = QStringLiteral("local-update-change");
    bool ok = true;
    {
        QSqlDatabase database =
            TDatabase::addFirebirdConnection(name, QString(), file, QStringLiteral("SYSDBA"), QString(), 3050);
        ok = database.open();
        for (const QString &statement : statements) {
            QSqlQuery query(database);
            if (ok && !query.exec(statement)) {
                qWarning() << statement << query.lastError().text();
                ok = false;
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

class TstKoldarMainLocalUpdate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void teacherSignsInToTheSchoolOfAnEarlierBuild();

private:
    QTemporaryDir mFolder;
    TWaveSystemNull mWaves{{}, {QStringLiteral("Speakers")}};
    TProgramIdentity mIdentity{2};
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

    // The school's database as the earlier build left it, where the program keeps it.
    QCoreApplication::setOrganizationName(QStringLiteral("Koldar Software"));
    mLocalFile = TProgramSettings::instance()->getDBPathAndFile(QStringLiteral("koldar75.fdb"));
    QVERIFY(QDir().mkpath(QFileInfo(mLocalFile).absolutePath()));
    QVERIFY(QFile::copy(kdTestPath(KD_EARLIER_BUILD_DATABASE), mLocalFile));
    QVERIFY(QFile::setPermissions(mLocalFile, QFile::ReadOwner | QFile::WriteOwner));
    const QString stored = TUserPassword::Local().encode(teacherPassword);
    QVERIFY(!stored.isEmpty());
    QVERIFY(changeFile(mLocalFile, TReportFixture::statements()
                                       + QStringList{QStringLiteral("UPDATE G_USER SET PASS_WORD = '%1', "
                                                                    "MUST_CHANGE_PASSWORD = 0 WHERE USER_NUM = %2")
                                                         .arg(stored)
                                                         .arg(TReportFixture::UserTess)}));

    // The user file of a computer that works on its local database.
    QDir().mkpath(TProgramSettings::userDataDir());
    QFile user(TProgramSettings::userIniFile());
    QVERIFY(user.open(QIODevice::WriteOnly | QIODevice::Truncate));
    user.write("[program]\nprogramRunOnce=true\nfluidsynth_load_fonts=false\n[database]\ndatabaseCloud=false\n");
}

void TstKoldarMainLocalUpdate::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainLocalUpdate::teacherSignsInToTheSchoolOfAnEarlierBuild()
{
    TScriptedAnswers::install(TSignIn::usualAnswer);
    TSignIn::TUser user(TSignIn::TAccount{QStringLiteral("tess"), teacherPassword});
    TKoldarMain window(&mIdentity);
    QSignalSpy finished(&window, &TKoldarMain::loginFinished);
    QVERIFY(finished.wait(120000));
    QVERIFY2(finished.constFirst().constFirst().toBool(), qPrintable(user.boxes.join(QLatin1Char('\n'))));
    QVERIFY(window.isLoggedIn());
    QCOMPARE(window.session().currentUser()->userNum, TReportFixture::UserTess);

    // The session works on the local file, now of this build, with the school's rows.
    const QSqlDatabase database = window.session().database();
    QVERIFY(!window.session().isHttpDatabase());
    QCOMPARE(database.databaseName(), QDir::toNativeSeparators(mLocalFile));
    TTaskResult result;
    QCOMPARE(TDatabase::schemaDigest(result, database), TDatabase::packagedSchemaDigest(QStringLiteral("koldar7.fdb")));
    QCOMPARE(TSignIn::rowsOf(database, QStringLiteral("SELECT LOGIN_NAME FROM G_USER WHERE USER_NUM >= 1100000 ORDER BY 1")),
             (QStringList{QStringLiteral("ann"), QStringLiteral("ben"), QStringLiteral("cleo"), QStringLiteral("dan"),
                          QStringLiteral("tess")}));
    QCOMPARE(TSignIn::rowsOf(database, QStringLiteral("SELECT COUNT(*) FROM G_COURSE_RESULT")),
             QStringList{QStringLiteral("15")});
    QVERIFY2(user.boxes.isEmpty(), qPrintable(user.boxes.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstKoldarMainLocalUpdate)
#include "tst_koldar_main_local_update.moc"
