/*
 * Brings a database to a newer database or content version by running the task lists kept in the
 * program's resources. Both entry points, upgrade and updateContent, store their versions in
 * members, close the connection and go through run and performUpgrade, and finishRun then hands
 * back an open connection. The version loops choose the steps, a step sets the directories, and
 * runTasks works through its tasks.xml in a transaction. Failures travel in two ways, as a
 * returned text where empty means success, or as a thrown TTaskResult that run turns into such a
 * text.
 */
#include "database/dbupgrade/db_upgrade.h"

#include "core/file/file_helpers.h"
#include "core/task_result.h"
#include "database/dbupgrade/db_upgrade_logging_p.h"
#include "database/dbupgrade/versions_xml.h"
#include "database/sql/sql_identifier.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtSql/QSqlError>

Q_LOGGING_CATEGORY(lcDbUpgrade, "kd.database.dbupgrade")

namespace {

const QString versionsFileName = QStringLiteral("versions.xml");

// The database versions that have an upgrade step of their own.
bool hasUpgradeStep(int version)
{
    // Versions in the gaps are passed over without looking for a task list: going from 114 to 131,
    // the loop skips 115 to 129 and runs 130 and 131. From 760 on, each version counts as having a
    // step, so each one needs its tasks.xml in the resources or the upgrade stops there.
    return (version >= 50 && version <= 73) || (version >= 100 && version <= 114) || (version >= 130 && version <= 133)
        || (version >= 150 && version <= 159) || version == 170 || version == 171 || (version >= 700 && version <= 703)
        || version == 710 || (version >= 720 && version <= 722) || version == 730 || version == 740 || version == 750
        || version >= 760;
}

// The statement that creates or replaces grant_perms_admin; the packaged database is
// built from the same file.
QString grantPermsProcedure()
{
    QFile file(QStringLiteral(":/database/sql/grant_perms_admin.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

TDBUpgrade::TDBUpgrade(QObject *parent)
    : QObject(parent)
{
}

TDBUpgrade::~TDBUpgrade()
{
    // A transaction still open is rolled back, before the query it ran on goes.
    mTransaction.reset();
    mQuery.reset();
}

void TDBUpgrade::beginTransaction()
{
    mTransaction = std::make_unique<TSqlTransaction>(mDatabase);
}

// Names that go into statement text from task lists and scripts must be identifiers.
QString TDBUpgrade::checkedName(const QString &name) const
{
    if (!isSqlIdentifier(name)) {
        // A script statement is placed by its line; a task by its task list.
        throw TTaskResult(tr("Invalid SQL identifier '%1'").arg(name), TErrorTypeNS::etDatabaseError,
                          mStatementLine > 0 ? QString() : mTaskDir + QStringLiteral("tasks.xml"));
    }
    // The name comes back unchanged, so a call can stand directly where the statement text is put
    // together.
    return name;
}

QString TDBUpgrade::commitTransaction()
{
    // Moving the transaction out leaves the member null whether or not the commit succeeds, so a
    // later beginTransaction or runTasks starts afresh. With none open there is nothing to commit,
    // which counts as success.
    std::unique_ptr<TSqlTransaction> transaction = std::move(mTransaction);
    if (!transaction)
        return QString();
    TTaskResult result;
    if (!transaction->commit(result))
        return result.fullMessage();
    return QString();
}

void TDBUpgrade::executePreparedSql()
{
    TTaskResult result;
    if (!mQuery->exec(result))
        throw result;
}

void TDBUpgrade::executeSql(const QString &sql)
{
    TTaskResult result;
    if (!mQuery->exec(result, sql))
        throw result;
}

// Ends a run: what it left open is rolled back, and the connection is open again for the
// caller, as it was before.
QString TDBUpgrade::finishRun(const QString &runText, const QString &prefix)
{
    QString text = runText;
    // The steps may have been left by an exception, past the clean-up in performUpgrade, so the
    // same order is kept here: transaction, query, then connection. After a normal run these
    // resets do nothing.
    mTransaction.reset();
    mQuery.reset();
    mDatabase.close();
    if (!mDatabase.open()) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += tr("Unable to reopen database");
    }
    // The prefix goes on only when there is a failure to tell, since callers take an empty text as
    // success.
    if (!text.isEmpty())
        text.prepend(prefix);
    return text;
}

void TDBUpgrade::makeQuery()
{
    mQuery = std::make_unique<TSqlQuery>(mDatabase);
}

void TDBUpgrade::patchOldPermsProc()
{
    executeSql(grantPermsProcedure());
}

QString TDBUpgrade::performUpgrade()
{
    QCoreApplication::processEvents();
    if (!mDatabase.open())
        return tr("Failed to open database: %1").arg(mDatabase.lastError().text());
    makeQuery();

    // A content update sets the starting version to 0 and so leaves the procedure alone.
    if (mDbVersionFrom > 0 && mDbVersionFrom < programDbVersion)
        patchOldPermsProc();

    // A target database version of 0 is what marks a content update, so upgrade must be given a
    // target above 0.
    const QString text = mDbVersionTo > 0 ? upgradeDatabaseVersions() : upgradeContentStep();
    // Whatever the steps left open is rolled back before the connection goes.
    mTransaction.reset();
    mQuery.reset();
    mDatabase.close();
    return text;
}

void TDBUpgrade::prepareSql(const QString &sql)
{
    TTaskResult result;
    if (!mQuery->prepare(result, sql))
        throw result;
}

// Closes and reopens the connection in the middle of a run. Work done so far is committed first,
// so a later failure in the same task list can no longer roll it back. The query is made anew, so
// a statement prepared before must be prepared again.
void TDBUpgrade::reconnect()
{
    const bool hadTransaction = mTransaction != nullptr;
    if (hadTransaction) {
        const QString text = commitTransaction();
        if (!text.isEmpty())
            throw TTaskResult(text, TErrorTypeNS::etDatabaseError);
    }
    mQuery.reset();
    mDatabase.close();
    if (!mDatabase.open())
        throw TTaskResult(tr("Failed to open database: %1").arg(mDatabase.lastError().text()),
                          TErrorTypeNS::etDatabaseError);
    makeQuery();
    if (hadTransaction)
        beginTransaction();
}

QString TDBUpgrade::run()
{
    QString text;
    try {
        text = performUpgrade();
    } catch (const TTaskResult &failure) {
        text = failure.fullMessage();
    } catch (...) {
        text = tr("An unknown system exception occurred.");
    }

    if (mStatementLine >= 1) {
        // The server counts lines within the statement; the script's line is more use.
        QString suffix;
        const qsizetype at = text.lastIndexOf(QLatin1String(" line "));
        if (at >= 0) {
            const qsizetype start = at + 6;
            const qsizetype comma = text.indexOf(QLatin1Char(','), start);
            bool ok = false;
            const int line = text.mid(start, comma < 0 ? -1 : comma - start).toInt(&ok);
            if (ok && line > 1)
                suffix = QLatin1Char(':') + QString::number(mStatementLine + line - 1);
        }
        text += QLatin1Char('\n')
            + tr("At %1%2 (statement starting on line %3).").arg(mScriptPath, suffix).arg(mStatementLine);
    }
    return text;
}

QString TDBUpgrade::runTasks()
{
    QCoreApplication::processEvents();
    const QString taskPath = mTaskDir + QStringLiteral("tasks.xml");
    QFile file(taskPath);
    if (!file.open(QIODevice::ReadOnly))
        return tr("Cannot open task xml file %1").arg(taskPath);
    if (!mTaskDocument.setContent(&file))
        return tr("Cannot parse task xml file %1").arg(taskPath);
    const QDomElement root = mTaskDocument.documentElement();
    if (!root.hasChildNodes())
        return tr("Task xml file %1 is empty").arg(taskPath);

    // Each task list commits as a whole at its end, so when a later step fails, the versions
    // completed before it stay in the database.
    if (!mTransaction)
        beginTransaction();

    QString text;
    for (QDomNode node = root.firstChild(); !node.isNull() && text.isEmpty(); node = node.nextSibling()) {
        QCoreApplication::processEvents();
        mTask = node.toElement();
        // Comments and other nodes that are not elements are passed over. An element with a tag
        // not named below does nothing and raises no error.
        if (mTask.isNull())
            continue;
        const QString name = mTask.tagName();
        if (name == QLatin1String("sql")) {
            mScriptPath = mTaskDir + mTask.attribute(QStringLiteral("resource"));
            text = runSqlFile();
        } else if (name == QLatin1String("blob")) {
            text = loadBlobs();
        } else if (name == QLatin1String("compressBlobs")) {
            text = compressBlobs();
        } else if (name == QLatin1String("intervals")) {
            // Thrown with the transaction still open; finishRun rolls it back.
            throw TTaskResult(QStringLiteral("This upgrade is not supported"), TErrorTypeNS::etGeneralError);
        }
    }
    mTask = QDomElement();

    if (text.isEmpty())
        return commitTransaction();
    mTransaction.reset();
    return text;
}

QString TDBUpgrade::updateContent(const QSqlDatabase &database, int contentVersion)
{
    // The copy refers to the same connection as the caller's object, so closing it here closes the
    // caller's too, until finishRun opens it again.
    mDatabase = database;
    // This is the version to install, whereas upgrade takes the content version the database
    // already holds.
    mContentVersion = contentVersion;
    mDbVersionFrom = mDbVersionTo = mDbVersionNow = 0;
    mDatabase.close();
    return finishRun(run(), tr("update_content: "));
}

QString TDBUpgrade::upgrade(const QSqlDatabase &database, int dbVersionFrom, int dbVersionTo, int contentVersionFrom,
                            int contentVersionTo)
{
    mDatabase = database;
    mDbVersionFrom = mDbVersionNow = dbVersionFrom;
    mDbVersionTo = dbVersionTo;
    mContentVersion = contentVersionFrom;
    mContentVersionTo = contentVersionTo;
    mDatabase.close();
    return finishRun(run(), QStringLiteral("DBUpgrade: "));
}

QString TDBUpgrade::upgradeContentStep()
{
    qCDebug(lcDbUpgrade) << "Upgrading content to" << mContentVersion;
    const QString version = QString::number(mContentVersion);
    mBlobDir = QStringLiteral(":/content_%1/blobs/").arg(version);
    // The one argument fills both places: version 12 gives ":/content_12/upgrade_content/12/". The
    // closing slash is needed because file names are appended directly.
    mTaskDir = QStringLiteral(":/content_%1/upgrade_content/%1/").arg(version);
    return runTasks();
}

QString TDBUpgrade::upgradeDatabaseVersions()
{
    QDomDocument &versions = versionsDocument();
    const QByteArray content = readFileBytes(QStringLiteral(":/database/") + versionsFileName);
    if (content.isEmpty())
        return tr("%1 missing in database upgrade.").arg(versionsFileName);
    if (!parseVersionsXml(versions, content))
        return tr("%1 invalid in database upgrade.").arg(versionsFileName);

    int lowest = 0;
    int highest = 0;
    QString text;
    if (mDbVersionFrom > 100) {
        // First bring the content of the starting version to the top of its range.
        if (mContentVersion < 1)
            return tr("Content version not specified for database upgrade.");
        // A highest of 0 means the range has no upper end, so only the lower bound is checked.
        if (!versionsContentRange(versions, mDbVersionFrom, lowest, highest) || mContentVersion < lowest
            || (highest != 0 && mContentVersion > highest)) {
            return tr("Content version %1 specified for database upgrade does not match the range of %2 to %3 for "
                      "database version %4.")
                .arg(mContentVersion)
                .arg(lowest)
                .arg(highest)
                .arg(mDbVersionFrom);
        }
        // A content target of -1 leaves the content of the final database version as it is, 0 sets
        // no limit, and a positive number stops the climb there. With content 7, a highest of 9
        // and a target of 8, only step 8 runs; with a target of 0, steps 8 and 9 run.
        if (highest > 0 && !(mDbVersionTo == mDbVersionFrom && mContentVersionTo == -1)) {
            while (mContentVersion < highest) {
                if (mContentVersionTo > 0 && mContentVersion >= mContentVersionTo)
                    break;
                ++mContentVersion;
                // A version without a download address ends the upgrade here, while the loop after
                // a database step just moves on to the next number.
                if (versionsDownloadUrl(versions, mContentVersion, false).isEmpty())
                    return tr("%1 missing content_version %2").arg(versionsFileName).arg(mContentVersion);
                text = upgradeContentStep();
                if (!text.isEmpty())
                    return text;
            }
        }
    }

    for (int version = mDbVersionFrom + 1; version <= mDbVersionTo && text.isEmpty(); ++version) {
        if (!hasUpgradeStep(version))
            continue;
        text = upgradeStep(version);
        if (!text.isEmpty())
            break;
        // Moved on only after the step has succeeded, so it names the last version reached.
        mDbVersionNow = version;
        // Content ranges are looked up only for versions above 100.
        if (version <= 100)
            continue;
        if (!versionsContentRange(versions, version, lowest, highest)) {
            text = tr("Unable to get content version for upgrade version %1.").arg(version);
            break;
        }
        if (highest <= 0 || (version == mDbVersionTo && mContentVersionTo == -1))
            continue;
        // The step has put the lowest content of its range in place.
        mContentVersion = lowest;
        // The content target applies within each database version passed on the way, not just the
        // last: if the lowest content already reaches it, no content step runs for that version.
        while (mContentVersion < highest && text.isEmpty()) {
            if (mContentVersionTo > 0 && mContentVersion >= mContentVersionTo)
                break;
            ++mContentVersion;
            if (!versionsDownloadUrl(versions, mContentVersion, false).isEmpty())
                text = upgradeContentStep();
        }
    }
    return text;
}

QString TDBUpgrade::upgradeStep(int version)
{
    qCDebug(lcDbUpgrade) << "Upgrading from" << mDbVersionNow << "to" << version;
    const QString number = QString::number(version);
    mBlobDir = QStringLiteral(":/upgrade_%1/blobs/").arg(number);
    mTaskDir = QStringLiteral(":/upgrade_%1/upgrade/%1/").arg(number);
    return runTasks();
}
