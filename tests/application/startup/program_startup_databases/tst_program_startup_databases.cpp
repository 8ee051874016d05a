#include "message_box_catcher.h"
#include "packaged_test_database.h"

#include "application/settings/program_settings.h"
#include "application/startup/program_startup.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "test_paths.h"
#include "widget/message/fatal_quit.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

#include <functional>

namespace {

// Step messages and step errors are kept instead of shown.
class TQuietStartup : public TProgramStartup
{
public:
    void showMessage(const QString &text) override { messages.append(text); }
    void stepError(const TTaskResult &result) override { errors.append(currentStep + QStringLiteral(": ") + result.message()); }

    QStringList messages;
    QStringList errors;
};

// Whether a fatal box asked the program to end: the main loop then ends at once, with
// failure. Running it clears the request for the tests that follow.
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

QString localFile()
{
    return TProgramSettings::instance()->getDBPathAndFile(QStringLiteral("koldar75.fdb"));
}

// Runs the statements on the database file through a connection of its own.
bool changeFile(const QString &file, const QStringList &statements)
{
    const QString name = QStringLiteral("startup-change");
    bool ok = true;
    {
        QSqlDatabase database = TDatabase::addFirebirdConnection(name, QString(), file, QStringLiteral("SYSDBA"),
                                                                 QString(), 3050);
        ok = database.open();
        for (const QString &statement : statements)
            ok = ok && QSqlQuery(database).exec(statement);
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool hasMarker(const QSqlDatabase &database)
{
    return TPackagedTestDatabase::value(database,
                                        QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                                       "RDB$RELATION_NAME = 'STARTUP_MARKER'"))
               .toInt()
        == 1;
}

} // namespace

class TstProgramStartupDatabases : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void missingLocalFileIsExtracted();
    void localFileOfAnotherBuildIsReplaced_data();
    void localFileOfAnotherBuildIsReplaced();
    void networkDatabaseOfTheProgramsVersion();
    void networkDatabaseRefused_data();
    void networkDatabaseRefused();
    void reconnectAfterSettingsReportsTheLocalFailure();

private:
    void closeAll();

    QTemporaryDir mFolder;
    TPackagedTestDatabase mPackaged;
};

void TstProgramStartupDatabases::initTestCase()
{
    QVERIFY(mFolder.isValid());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_DATA_HOME", QFile::encodeName(mFolder.filePath(QStringLiteral("user"))));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, mFolder.filePath(QStringLiteral("system")));
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
    // The runner's own search paths, then the build's database resource file.
    TQuietStartup startup;
    QDir::setSearchPaths(QStringLiteral("database"), {kdTestPath(KD_PACKAGED_PACK_DIR)});
}

void TstProgramStartupDatabases::init()
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mDatabaseRemote = false;
    settings->mProgramRunOnce = true;
    QFile::remove(localFile());
    QFile::remove(TProgramSettings::userIniFile());
}

void TstProgramStartupDatabases::cleanup()
{
    closeAll();
}

void TstProgramStartupDatabases::closeAll()
{
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstProgramStartupDatabases::missingLocalFileIsExtracted()
{
    TQuietStartup startup;
    QSqlDatabase mainDatabase, localDatabase;
    QVERIFY(startup.openDatabases(mainDatabase, localDatabase));
    QVERIFY(QFile::exists(localFile()));
    // One connection serves both handles, under the main name.
    QCOMPARE(localDatabase.connectionName(), QStringLiteral("koldar5"));
    QCOMPARE(mainDatabase.connectionName(), QStringLiteral("koldar5"));
    QVERIFY(mainDatabase.isOpen());
    QVERIFY(startup.messages.contains(QStringLiteral("Extracting database")));
    QVERIFY(!startup.messages.contains(QStringLiteral("Upgrading local database")));
    QCOMPARE(startup.messages.constLast(), QStringLiteral("Loading Database Schema"));

    // The first-run setup runs again for the new file.
    TProgramSettings *settings = TProgramSettings::instance();
    QVERIFY(!settings->mProgramRunOnce);
    QSettings user(TProgramSettings::userIniFile(), QSettings::IniFormat);
    QCOMPARE(user.value(QStringLiteral("program/programRunOnce")).toBool(), false);
    QCOMPARE(settings->mLocalDbVersion, 760);
    QVERIFY(settings->mLocalContentVersion > 0);
}

void TstProgramStartupDatabases::localFileOfAnotherBuildIsReplaced_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("replaced");

    QTest::newRow("older version") << QStringList{QStringLiteral("UPDATE G_VERSION SET VERSION_NUM = 759")} << true;
    QTest::newRow("later version") << QStringList{QStringLiteral("UPDATE G_VERSION SET VERSION_NUM = 761")} << true;
    // Same version, other scripts: its rows are not the packaged ones.
    QTest::newRow("other scripts") << QStringList{QStringLiteral("UPDATE G_VERSION SET SCHEMA_DIGEST = 'older scripts'")}
                                   << true;
    QTest::newRow("the program's own") << QStringList() << false;
}

void TstProgramStartupDatabases::localFileOfAnotherBuildIsReplaced()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, replaced);

    TTaskResult result;
    QVERIFY(QDir().mkpath(QFileInfo(localFile()).absolutePath()));
    QVERIFY2(TDatabase::extractLocalDatabase(result, localFile(), QStringLiteral("koldar7.fdb")),
             qPrintable(result.fullMessage()));
    QVERIFY(changeFile(localFile(), statements + QStringList{QStringLiteral("CREATE TABLE STARTUP_MARKER (X INTEGER)")}));

    TQuietStartup startup;
    QSqlDatabase database;
    QVERIFY2(startup.openLocalDatabase(result, QStringLiteral("koldar5"), database), qPrintable(result.fullMessage()));
    QCOMPARE(hasMarker(database), !replaced);
    QCOMPARE(startup.messages.contains(QStringLiteral("Upgrading local database")), replaced);
    int dbVersion = 0, contentVersion = 0;
    QVERIFY(TDatabase::dbVersions(result, database, dbVersion, contentVersion));
    QCOMPARE(dbVersion, 760);
    QCOMPARE(TProgramSettings::instance()->mLocalDbVersion, 760);
    QCOMPARE(TProgramSettings::instance()->mLocalContentVersion, contentVersion);
}

void TstProgramStartupDatabases::networkDatabaseOfTheProgramsVersion()
{
    QSqlDatabase network = mPackaged.open();
    QVERIFY(network.isOpen());
    const QString networkFile = network.databaseName();
    network.close();

    TProgramSettings *settings = TProgramSettings::instance();
    settings->mDatabaseRemote = true;
    settings->mDatabaseServer.clear();
    settings->mDatabaseName = networkFile;
    settings->mDatabaseLoginName = QStringLiteral("SYSDBA");
    settings->mContactInstructorOnError = false;
    TQuietStartup startup;
    QSqlDatabase mainDatabase, localDatabase;
    QVERIFY(startup.openDatabases(mainDatabase, localDatabase));
    QCOMPARE(mainDatabase.connectionName(), QStringLiteral("koldar5"));
    QCOMPARE(mainDatabase.databaseName(), networkFile);
    QCOMPARE(localDatabase.connectionName(), QStringLiteral("koldar5local"));
    QCOMPARE(localDatabase.databaseName(), QDir::toNativeSeparators(localFile()));
    QVERIFY(!startup.localFallbackUsed);
    QVERIFY(settings->mContactInstructorOnError);
}

void TstProgramStartupDatabases::networkDatabaseRefused_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("reason");

    QTest::newRow("later version") << QStringLiteral("UPDATE G_VERSION SET VERSION_NUM = 761") << false
                                   << QStringLiteral("Your network database is a later version than this version of "
                                                     "the software supports.");
    QTest::newRow("older version") << QStringLiteral("UPDATE G_VERSION SET VERSION_NUM = 759") << false
                                   << QStringLiteral("Your network database needs to be upgraded to suit this "
                                                     "version of Zentoria.");
    QTest::newRow("unreachable") << QString() << true << QStringLiteral("Connect to network database has failed.");
}

void TstProgramStartupDatabases::networkDatabaseRefused()
{
    QFETCH(QString, statement);
    QFETCH(bool, missing);
    QFETCH(QString, reason);

    QString networkFile = mFolder.filePath(QStringLiteral("no such folder/school.fdb"));
    if (!missing) {
        QSqlDatabase network = mPackaged.open({statement});
        QVERIFY(network.isOpen());
        networkFile = network.databaseName();
        network.close();
    }
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mDatabaseRemote = true;
    settings->mDatabaseServer.clear();
    settings->mDatabaseName = networkFile;
    settings->mDatabaseLoginName = QStringLiteral("SYSDBA");

    // Declined: start-up ends, without any further message.
    {
        TQuietStartup startup;
        TMessageBoxCatcher answer(QMessageBox::No);
        QSqlDatabase mainDatabase, localDatabase;
        QVERIFY(!startup.openDatabases(mainDatabase, localDatabase));
        QCOMPARE(answer.seen,
                 QStringList{QStringLiteral("Network Database Error: Zentoria can't connect to your network database.  "
                                            "Do you wish to use the local database on this computer?")});
        QVERIFY2(answer.informative.constFirst().contains(reason), qPrintable(answer.informative.constFirst()));
        QVERIFY(!startup.localFallbackUsed);
    }
    closeAll();
    // Accepted: the local database is the main connection.
    {
        TQuietStartup startup;
        TMessageBoxCatcher answer(QMessageBox::Yes);
        QSqlDatabase mainDatabase, localDatabase;
        QVERIFY(startup.openDatabases(mainDatabase, localDatabase));
        QCOMPARE(answer.seen.size(), 1);
        QVERIFY(startup.localFallbackUsed);
        QCOMPARE(mainDatabase.connectionName(), QStringLiteral("koldar5"));
        QCOMPARE(mainDatabase.databaseName(), QDir::toNativeSeparators(localFile()));
        QVERIFY(mainDatabase.isOpen());
    }
}

void TstProgramStartupDatabases::reconnectAfterSettingsReportsTheLocalFailure()
{
    // A local database file that is not a database.
    QVERIFY(QDir().mkpath(QFileInfo(localFile()).absolutePath()));
    {
        QFile file(localFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a database");
    }
    TQuietStartup startup;
    QSqlDatabase mainDatabase, localDatabase;
    TMessageBoxCatcher answer(QMessageBox::Ok);
    QVERIFY(!startup.reconnectDatabases(mainDatabase, localDatabase, nullptr));
    QCOMPARE(answer.seen.size(), 1);
    QVERIFY2(answer.seen.constFirst().startsWith(QStringLiteral("Local Database Error: We couldn't reconnect to the "
                                                                 "local database!")),
             qPrintable(answer.seen.constFirst()));
    QVERIFY(programEnds());
}

QTEST_MAIN(TstProgramStartupDatabases)
#include "tst_program_startup_databases.moc"
