#include "application/startup/program_startup.h"

#include "application/settings/program_settings.h"
#include "application/startup/program_startup_log_p.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/database/database_replacement.h"
#include "database/database/kept_database_file.h"
#include "database/database/school_copy.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"

#include <QtCore/QDir>
#include <QtSql/QSqlError>
#include <QtWidgets/QSplashScreen>

// A local database of another build where the school lives never loses what it holds: a
// later version is refused and left as it is; an older one is upgraded on a copy beside it;
// one of this version made from other schema scripts gets the packaged database's schema
// with its rows copied in. Only a file that holds nothing of its own (beside the cloud or a
// network database: nothing but the program's settings row) is replaced by the packaged
// database. The file stays where it is until the new one is complete and opened.
bool TProgramStartup::followPackagedDatabase(TTaskResult &result, QSqlDatabase &database, const TLocalFile &file,
                                             int &dbVersion, int &contentVersion)
{
    const QString packagedDigest = TDatabase::packagedSchemaDigest(file.packagedEntry);
    // A digest that cannot be read counts as other scripts.
    TTaskResult digestRead;
    const bool otherScripts = !packagedDigest.isEmpty() && TDatabase::schemaDigest(digestRead, database) != packagedDigest;
    if (dbVersion == requiredDbVersion && !otherScripts) {
        // The file is this build's, complete: an upgrade stopped before the earlier file it
        // set aside went leaves that file no longer needed.
        if (!packagedDigest.isEmpty() && TDatabaseReplacement::settleLeftOver(file.path))
            qCInfo(lcProgramStartup) << "Local database: the earlier file set aside by an upgrade was removed";
        return true;
    }
    if (dbVersion > requiredDbVersion) {
        result.setDatabaseError(
            tr("Your local database is a later version than this version of the software supports.")
                + QStringLiteral("\n\n")
                + tr("Please download a software update for %1 from:").arg(TProgramSettings::instance()->appName())
                + QStringLiteral("\n\n") + supportPageUrl(),
            QString(), 0);
        database.close();
        return false;
    }

    logStepTime();
    setStep(tr("Upgrading local database"));
    const bool older = dbVersion < requiredDbVersion;
    bool upgraded = false;
    if (splash) {
        TProgressForm progress(splash, tr("Database upgrade in progress"), true);
        progress.show();
        processPendingEvents();
        upgraded = upgradeLocalDatabase(result, database, file, dbVersion, contentVersion, &progress);
        progress.close();
    } else {
        upgraded = upgradeLocalDatabase(result, database, file, dbVersion, contentVersion,
                                        TLongRunningTask::sharedForm());
    }
    // An older file upgraded by the upgrade scripts is of this version now, but not made from
    // the packaged database's scripts: its rows go into the packaged database as well.
    return upgraded && (!older || followPackagedDatabase(result, database, file, dbVersion, contentVersion));
}

bool TProgramStartup::upgradeLocalDatabase(TTaskResult &result, QSqlDatabase &database, const TLocalFile &file,
                                           int &dbVersion, int &contentVersion, TProgressForm *progress)
{
    const auto showProgress = [this, progress](int done, int total) {
        if (progress)
            progress->setProgressValueMaximum(done, total);
        processPendingEvents();
    };
    {
        TDatabaseReplacement replacement(file.path);
        if (!TDatabase::extractLocalDatabase(result, replacement.freshPath(), file.packagedEntry))
            return keepLocalDatabase(result, file.path);
        const QSqlDatabase &fresh = replacement.openFresh(result, database);
        // Beside the cloud or a network database the program writes only its settings row
        // into the file; any other row of its own is a school's, from a time the school
        // lived here, and is kept as well.
        const QStringList passedOver =
            file.holdsTheSchool ? QStringList() : QStringList{QStringLiteral("G_SETTINGS")};
        bool holdsOwnRows = false;
        if (!fresh.isOpen()
            || !TSchoolCopy::holdsRowsOfItsOwn(result, database, fresh, holdsOwnRows, showProgress, passedOver))
            return keepLocalDatabase(result, file.path);
        if (!holdsOwnRows || dbVersion == requiredDbVersion) {
            QStringList report;
            QStringList withoutPlace;
            if (holdsOwnRows && !TSchoolCopy::copy(result, database, fresh, report, withoutPlace, showProgress))
                return keepLocalDatabase(result, file.path);
            for (const QString &line : std::as_const(report))
                qCInfo(lcProgramStartup) << "Local database upgrade:" << line;
            return putLocalDatabaseInPlace(result, database, replacement, dbVersion, contentVersion,
                                           !withoutPlace.isEmpty());
        }
    }

    // An older version with rows of its own: upgraded by the upgrade scripts, on a copy.
    TDatabaseReplacement replacement(file.path);
    if (!replacement.copyFile(result))
        return keepLocalDatabase(result, file.path);
    const QSqlDatabase &copy = replacement.openFresh(result, database);
    if (!copy.isOpen())
        return keepLocalDatabase(result, file.path);
    const QString error =
        TDatabase::upgradeDatabase(copy, dbVersion, requiredDbVersion, contentVersion,
                                   TProgramSettings::instance()->mDatabaseCloud ? -1 : 0, progress);
    if (!error.isEmpty()) {
        result.setDatabaseError(error, QString(), 0);
        return keepLocalDatabase(result, file.path);
    }
    return putLocalDatabaseInPlace(result, database, replacement, dbVersion, contentVersion);
}

bool TProgramStartup::putLocalDatabaseInPlace(TTaskResult &result, QSqlDatabase &database,
                                              TDatabaseReplacement &replacement, int &dbVersion, int &contentVersion,
                                              bool keepEarlierFile)
{
    database.close();
    if (!replacement.putInPlace(result))
        return keepLocalDatabase(result, replacement.path());
    if (!database.open()) {
        result.setDatabaseError(database.lastError().text(), QString(), 0);
    } else if (TDatabase::dbVersions(result, database, dbVersion, contentVersion) && dbVersion != requiredDbVersion) {
        result.setDatabaseError(tr("Unexpected database version %1").arg(dbVersion), QString(), 0);
    }
    if (result.isOk()) {
        // The earlier file holds values the new one has no place for: it stays beside it.
        if (keepEarlierFile) {
            TTaskResult kept;
            const QString where = TKeptDatabaseFile::keep(kept, replacement.previousPath(), replacement.path());
            if (where.isEmpty())
                qCWarning(lcProgramStartup) << "Local database upgrade:" << kept.fullMessage();
            else
                qCWarning(lcProgramStartup) << "Local database upgrade: the earlier file is kept at" << where;
            return true;
        }
        replacement.settle();
        return true;
    }
    database.close();
    TTaskResult back;
    if (!replacement.putBack(back)) {
        result.wrapError(back.message());
        return keepLocalDatabase(result, replacement.previousPath());
    }
    return keepLocalDatabase(result, replacement.path());
}

bool TProgramStartup::keepLocalDatabase(TTaskResult &result, const QString &where)
{
    const QString detail = result.fullMessage();
    result.setDatabaseError(tr("Local database upgrade failed.") + QStringLiteral("\n\n")
                                + tr("Your local database was left as it was, at %1.").arg(QDir::toNativeSeparators(where)),
                            detail, 0);
    return false;
}
