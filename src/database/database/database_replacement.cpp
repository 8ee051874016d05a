/*
 * Swaps a database file for a new one by renames among three names built from one path: the file
 * itself, its .upgrade and its .previous. A caller fills the fresh file, by copyFile() or
 * otherwise, reaches it through openFresh(), then calls putInPlace() and ends with settle() or
 * putBack(). mInPlace records that the swap took place; putBack() and the destructor decide by it.
 * The static recover() and settleLeftOver() go by which files exist, since the flag does not
 * outlive the process.
 */
#include "database/database/database_replacement.h"

#include "core/task_result.h"
#include "database/database/database.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlError>

namespace {

bool fail(TTaskResult &result, const QString &message, const QString &detail)
{
    result.setDatabaseError(message, detail, 0);
    return false;
}

QString fileDetail(const QString &path)
{
    return TDatabaseReplacement::tr("Database file: %1").arg(QDir::toNativeSeparators(path));
}

} // namespace

TDatabaseReplacement::TDatabaseReplacement(const QString &path)
    : mPath(path)
    , mFreshConnection(QStringLiteral("replacement:") + path)
{
    // What a stopped replacement left behind.
    QFile::remove(freshPath());
}

TDatabaseReplacement::~TDatabaseReplacement()
{
    // The connection is closed before the file it has open is removed.
    closeFresh();
    if (!mInPlace)
        QFile::remove(freshPath());
}

bool TDatabaseReplacement::recover(TTaskResult &result, const QString &path)
{
    TDatabaseReplacement replacement(path);
    if (QFileInfo::exists(path) || !QFileInfo::exists(replacement.previousPath()))
        return true;
    // Only the set-aside file exists here, and putBack() does nothing unless this flag is set.
    replacement.mInPlace = true;
    return replacement.putBack(result);
}

bool TDatabaseReplacement::settleLeftOver(const QString &path)
{
    TDatabaseReplacement replacement(path);
    if (!QFileInfo::exists(path) || !QFileInfo::exists(replacement.previousPath()))
        return false;
    replacement.settle();
    // A removal that failed leaves the file there, and the answer is then false.
    return !QFileInfo::exists(replacement.previousPath());
}

QString TDatabaseReplacement::freshPath() const
{
    return mPath + QStringLiteral(".upgrade");
}

QString TDatabaseReplacement::previousPath() const
{
    return mPath + QStringLiteral(".previous");
}

bool TDatabaseReplacement::copyFile(TTaskResult &result)
{
    // QFile::copy() does not overwrite, so a file left at this path would make it fail.
    QFile::remove(freshPath());
    QFile file(mPath);
    if (!file.copy(freshPath())) {
        QFile::remove(freshPath());
        return fail(result, tr("Error copying the database file."),
                    fileDetail(mPath) + QLatin1Char('\n') + file.errorString());
    }
    return true;
}

const QSqlDatabase &TDatabaseReplacement::openFresh(TTaskResult &result, const QSqlDatabase &like)
{
    closeFresh();
    mFresh = TDatabase::addFirebirdConnection(mFreshConnection, like.hostName(), QDir::toNativeSeparators(freshPath()),
                                              like.userName(), like.password(), like.port());
    if (!mFresh.open()) {
        fail(result, mFresh.lastError().text(), fileDetail(freshPath()));
    }
    return mFresh;
}

void TDatabaseReplacement::closeFresh()
{
    if (!QSqlDatabase::contains(mFreshConnection))
        return;
    mFresh.close();
    // The member lets go of the connection first, as Qt wants no QSqlDatabase copy alive when a
    // connection is removed.
    mFresh = QSqlDatabase();
    QSqlDatabase::removeDatabase(mFreshConnection);
}

bool TDatabaseReplacement::putInPlace(TTaskResult &result)
{
    closeFresh();
    // A file set aside before, whose replacement was opened, is no longer needed.
    QFile::remove(previousPath());
    // QFile::rename() refuses an existing target, so previousPath() had to be cleared first.
    if (!QFile::rename(mPath, previousPath())) {
        return fail(result, tr("The database file cannot be set aside."), fileDetail(mPath));
    }
    if (!QFile::rename(freshPath(), mPath)) {
        // Undoes the first move, so that the old database is found at its own path again.
        QFile::rename(previousPath(), mPath);
        return fail(result, tr("The new database file cannot be put in place."), fileDetail(freshPath()));
    }
    mInPlace = true;
    return true;
}

void TDatabaseReplacement::settle()
{
    QFile::remove(previousPath());
}

bool TDatabaseReplacement::putBack(TTaskResult &result)
{
    // Without a swap the file at mPath is still the original, which the removal below would
    // delete.
    if (!mInPlace)
        return true;
    QFile::remove(mPath);
    if (!QFile::rename(previousPath(), mPath)) {
        return fail(result, tr("The database file cannot be put back."), fileDetail(previousPath()));
    }
    mInPlace = false;
    return true;
}
