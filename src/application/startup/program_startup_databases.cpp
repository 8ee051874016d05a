/*
 * Opens the main and the local database, at start-up and again when the connections are remade
 * later. The local file is opened in every successful run; it also serves as the main database,
 * under the main connection name, unless a network server takes that role. openDatabases offers
 * the local file when the network fails, while connectDatabases just reports the failure. Both
 * rely on openLocalDatabase, which recovers or extracts the file before opening it and stores its
 * versions in the settings.
 */
#include "application/startup/program_startup.h"

#include "application/settings/program_settings.h"
#include "application/startup/program_startup_log_p.h"
#include "application/startup/startup_connections_p.h"
#include "core/guards/override_cursor.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/database/database_replacement.h"
#include "database/sql/sql_schema.h"
#include "widget/message/message_box.h"
#include "widget/message/message_routines.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlError>
#include <QtWidgets/QSplashScreen>

namespace {

using StartupConnections::mainConnectionName;
using StartupConnections::localConnectionName;
// The file in use and the packaged one have different names: the first is looked for on disk, the
// second is what extractLocalDatabase and followPackagedDatabase are given as their source.
const QString localDatabaseFile = QStringLiteral("koldar75.fdb");
const QString packagedDatabase = QStringLiteral("koldar7.fdb");
const QString localDatabaseUser = QStringLiteral("SYSDBA");
constexpr int localDatabasePort = 3050;

} // namespace

// Fills both handles and loads the schema. localName decides the roles: it stays the main
// connection name unless the network database opened, and in that case the local file gets a
// connection of its own.
bool TProgramStartup::openDatabases(QSqlDatabase &mainDatabase, QSqlDatabase &localDatabase)
{
    TProgramSettings *settings = TProgramSettings::instance();
    TTaskResult result;
    QString localName = mainConnectionName;
    if (settings->mDatabaseRemote) {
        setStep(tr("Connecting to network database"));
        const bool connected = connectNetworkDatabase(result, mainConnectionName, mainDatabase);
        // Logged before the question below, so the time the user takes to answer isn't counted as
        // connection time.
        logStepTime();
        if (connected) {
            localName = localConnectionName;
        } else {
            if (!askUseLocalDatabase(result))
                return false;
            // The same result goes on to openLocalDatabase, where a leftover network error would
            // make the isOk() test after extraction fail although the extraction had worked.
            result.clear();
            localFallbackUsed = true;
        }
    }

    const bool opened = openLocalDatabase(result, localName, localDatabase);
    logStepTime();
    if (!opened) {
        IMessageRoutines::showErrorBox(splash, tr("Local Database Error"), QString(), result, true);
        return false;
    }
    // Without a network database both handles refer to the one local connection; QSqlDatabase
    // copies share it, so closing it through one handle closes it for the other.
    if (localName == mainConnectionName)
        mainDatabase = localDatabase;

    setStep(tr("Loading Database Schema"));
    // Comes last because it needs both handles filled and open.
    TSqlSchema::loadAndShare(localDatabase, mainDatabase);
    logStepTime();
    return true;
}

// Opens the server database and accepts it only at exactly requiredDbVersion. It shows no box; the
// reason is left in result, since its callers treat a failure differently.
bool TProgramStartup::connectNetworkDatabase(TTaskResult &result, const QString &connectionName,
                                             QSqlDatabase &database)
{
    TProgramSettings *settings = TProgramSettings::instance();
    qCDebug(lcProgramStartup) << "Remote DB connection:" << connectionName;
    qCDebug(lcProgramStartup) << "Remote DB Hostname:" << settings->mDatabaseServer;
    qCDebug(lcProgramStartup) << "Remote DB Path:" << settings->mDatabaseName;
    qCDebug(lcProgramStartup) << "Remote DB Username:" << settings->mDatabaseLoginName;
    database = TDatabase::addFirebirdConnection(connectionName, settings->mDatabaseServer, settings->mDatabaseName,
                                                settings->mDatabaseLoginName, settings->mDatabasePassword,
                                                settings->mDatabasePort);
    if (!database.open()) {
        result.setDatabaseError(tr("Connect to network database has failed."), database.lastError().text(), 0);
        return false;
    }
    const int version = TDatabase::dbVersion(result, database);
    qCDebug(lcProgramStartup) << "Remote DB Version: " << version;
    // The version is judged only after the query is known to have worked; otherwise a failed read
    // could be reported as a server that needs upgrading.
    if (!result.isOk()) {
        result.wrapError(tr("Getting the network database version has failed."));
        return false;
    }
    const QString appName = settings->appName();
    if (version == requiredDbVersion) {
        settings->setContactInstructorOnError(true);
        return true;
    }
    if (version > requiredDbVersion) {
        result.setDatabaseError(
            tr("Your network database is a later version than this version of the software supports.")
                + QStringLiteral("\n\n") + tr("Please download a software update for %1 from:").arg(appName)
                + QStringLiteral("\n\n") + supportPageUrl(),
            QString(), 0);
        return false;
    }
    result.setDatabaseError(
        tr("Your network database needs to be upgraded to suit this version of %1.").arg(appName)
            + QStringLiteral("\n\n")
            + tr("Your system administrator will need to download the dbUpgrade utility for your server from:")
            + QStringLiteral("\n\n") + supportPageUrl(),
        QString(), 0);
    return false;
}

// Returns true only for an explicit Yes. No is the default button, so pressing Enter by habit
// doesn't move the user from the network database to the local one.
bool TProgramStartup::askUseLocalDatabase(const TTaskResult &result)
{
    // Shows a normal pointer for as long as the question is open; the guard lives until the
    // function returns.
    TOverrideCursor cursor(Qt::ArrowCursor);
    TMessageBox box(splash);
    box.setWindowTitle(tr("Network Database Error"));
    box.setText(tr("%1 can't connect to your network database.  Do you wish to use the local database on this "
                   "computer?")
                    .arg(TProgramSettings::instance()->appName()));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    box.setIcon(QMessageBox::Critical);
    if (IMessageRoutines::detailsAsInformativeText())
        box.setInformativeText(result.fullMessage());
    else
        box.setDetailedText(result.fullMessage());
    return box.exec() == QMessageBox::Yes;
}

// Prepares the file, opens it and checks its versions. Failures are left in result for the caller
// to show, and the handle may already be assigned when false is returned.
bool TProgramStartup::openLocalDatabase(TTaskResult &result, const QString &connectionName, QSqlDatabase &database)
{
    TProgramSettings *settings = TProgramSettings::instance();
    const QString host = TDatabase::localServerHost();
    const QString file = settings->getDBPathAndFile(localDatabaseFile);
    // The saved server password is used only if there is a host to log in to.
    const QString password = host.isEmpty() ? QString() : settings->mLocalServerPassword;
    qCDebug(lcProgramStartup) << "Local DB connection:" << connectionName;
    qCDebug(lcProgramStartup) << "Local DB Hostname:" << host;
    qCDebug(lcProgramStartup) << "Local DB File:" << file;
    qCDebug(lcProgramStartup) << "Local DB Username:" << localDatabaseUser;
    // This only registers the connection; the file is first touched through it by open() further
    // down, so it may still be recovered or extracted in between. The connection gets native
    // separators, while the file checks keep the original path.
    database = TDatabase::addFirebirdConnection(connectionName, host, QDir::toNativeSeparators(file), localDatabaseUser,
                                                password, localDatabasePort);

    // A file set aside for an upgrade that was stopped before the new one took its place.
    if (!TDatabaseReplacement::recover(result, file))
        return false;
    // Must follow the recovery above, or a database that was merely set aside would count as
    // missing and a packaged one would be extracted in its place.
    if (!QFileInfo::exists(file)) {
        setStep(tr("Extracting database"));
        QDir().mkpath(QFileInfo(file).absolutePath());
        const bool extracted = TDatabase::extractLocalDatabase(result, file, packagedDatabase);
        logStepTime();
        if (!extracted || !result.isOk()) {
            result.wrapError(tr("Extract local database failed."));
            return false;
        }
        if (settings->mProgramRunOnce) {
            // The first-run setup runs again for the new file.
            settings->mProgramRunOnce = false;
            settings->writeINI();
        }
    }
    // Runs after the extraction, which may just have cleared mProgramRunOnce, and before the local
    // roles are worked out below, which depend on mDatabaseCloud.
    if (!settings->mProgramRunOnce && settings->mDatabaseCloud && QFileInfo::exists(TProgramSettings::userIniFile())) {
        settings->mDatabaseCloud = false;
        settings->writeIniUser(false);
    }

    setStep(tr("Connecting to local database"));
    if (!database.open()) {
        const QSqlError error = database.lastError();
        // Both values go into a single arg() call, so a percent sign followed by a digit in the
        // error text isn't taken for a place marker.
        result.setDatabaseError(QStringLiteral("%1 (code %2)").arg(error.text(), error.nativeErrorCode()), QString(), 0);
        return false;
    }
    int dbVersion = 0;
    int contentVersion = 0;
    if (!TDatabase::dbVersions(result, database, dbVersion, contentVersion)) {
        result.wrapError(tr("Cannot get local database version."));
        return false;
    }
    qCDebug(lcProgramStartup) << "Local DB Version:" << dbVersion << "content" << contentVersion;

    // The last value is true only when this file acts as the main database and the cloud is off.
    // Beside a working network database the connection name is the local one, which makes it
    // false.
    const TLocalFile local{file, packagedDatabase, !settings->mDatabaseCloud && connectionName == mainConnectionName};
    if (!followPackagedDatabase(result, database, local, dbVersion, contentVersion))
        return false;
    // Stored only after every step has succeeded, so a failure keeps the earlier values.
    // cloudConnectResult later compares the content version with the one the service reports.
    settings->mLocalDbVersion = dbVersion;
    settings->mLocalContentVersion = contentVersion;
    return true;
}

// Connects anew outside the start-up sequence. Unlike openDatabases it never offers the local file
// in place of a failed network database and doesn't load the schema. The again flag changes only
// the wording of the errors.
bool TProgramStartup::connectDatabases(QSqlDatabase &mainDatabase, QSqlDatabase &localDatabase, QWidget *parent,
                                       bool again)
{
    TProgramSettings *settings = TProgramSettings::instance();
    qCDebug(lcProgramStartup) << "databaseRemote:" << settings->mDatabaseRemote;
    qCDebug(lcProgramStartup) << "databaseCloud:" << settings->mDatabaseCloud;
    TTaskResult result;
    QString localName = mainConnectionName;
    // The cloud setting wins: with both flags on, the network server isn't tried and the local
    // file takes the main connection name.
    if (!settings->mDatabaseCloud && settings->mDatabaseRemote) {
        if (!connectNetworkDatabase(result, mainConnectionName, mainDatabase)) {
            IMessageRoutines::showErrorBox(
                parent, tr("Network Database Error"),
                again ? tr("We couldn't reconnect to the network database!")
                      : tr("We couldn't connect to the network database using the information specified.  Please "
                           "check your settings."),
                result, false);
            return false;
        }
        localName = localConnectionName;
    }
    if (!openLocalDatabase(result, localName, localDatabase)) {
        IMessageRoutines::showErrorBox(parent, tr("Local Database Error"),
                                       again ? tr("We couldn't reconnect to the local database!")
                                             : tr("We couldn't connect to the local database!"),
                                       result, true);
        return false;
    }
    if (localName == mainConnectionName)
        mainDatabase = localDatabase;
    return true;
}

bool TProgramStartup::connectDatabasesAfterSettings(QSqlDatabase &mainDatabase, QSqlDatabase &localDatabase,
                                                    QWidget *parent)
{
    return connectDatabases(mainDatabase, localDatabase, parent, false);
}

bool TProgramStartup::reconnectDatabases(QSqlDatabase &mainDatabase, QSqlDatabase &localDatabase, QWidget *parent)
{
    return connectDatabases(mainDatabase, localDatabase, parent, true);
}
