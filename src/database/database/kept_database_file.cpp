/*
 * Moves a set-aside database file to the first free .kept name beside the current file, by a
 * rename that does not overwrite.
 */
#include "database/database/kept_database_file.h"

#include "core/task_result.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

QString TKeptDatabaseFile::keep(TTaskResult &result, const QString &setAsidePath, const QString &path)
{
    QString kept = path + QStringLiteral(".kept");
    // With x.kept and x.kept-2 present, the loop ends at x.kept-3.
    for (int number = 2; QFileInfo::exists(kept); ++number)
        kept = path + QStringLiteral(".kept-%1").arg(number);
    if (!QFile::rename(setAsidePath, kept)) {
        result.setDatabaseError(tr("The earlier database file cannot be kept."),
                                tr("Database file: %1").arg(QDir::toNativeSeparators(setAsidePath)), 0);
        return QString();
    }
    return kept;
}
