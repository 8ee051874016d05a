#pragma once

#include "content/music/tonality_data.h"
#include "core/resources/search_paths.h"
#include "core/task_result.h"
#include "database/database/database.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>

// Opens a copy of the packaged database (from the build's database resource file) under
// the connection name, in the folder given.
inline QSqlDatabase openPackagedCopy(const QTemporaryDir &folder, const QString &connectionName, QString &error)
{
    setupSearchPaths();
    QDir::setSearchPaths(QStringLiteral("database"), {QStringLiteral(KD_PACKAGED_PACK_DIR)});
    const QString path = folder.filePath(connectionName + QStringLiteral(".fdb"));
    TTaskResult result;
    if (!TDatabase::extractLocalDatabase(result, path, QStringLiteral("koldar7.fdb"))) {
        error = result.fullMessage();
        return QSqlDatabase();
    }
    QSqlDatabase database = TDatabase::addFirebirdConnection(connectionName, QString(), path,
                                                             QStringLiteral("SYSDBA"), QString(), 3050);
    if (!database.open())
        error = database.lastError().text();
    return database;
}
