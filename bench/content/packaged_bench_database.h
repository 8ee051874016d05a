#pragma once

#include "core/resources/search_paths.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "test_database.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>

// A copy of the packaged database in temp, opened on the embedded engine under the
// connection name; a connection that is not open, with the reason in error, on failure.
// Benchmarks that use it define KD_PACKAGED_PACK_DIR (see CMakeLists.txt).
inline QSqlDatabase openPackagedBenchDatabase(const QTemporaryDir &temp, const QString &connectionName,
                                              QString &error)
{
    TTestDatabase::temporaryRoot();
    setupSearchPaths();
    QDir::setSearchPaths(QStringLiteral("database"), {QStringLiteral(KD_PACKAGED_PACK_DIR)});
    const QString path = temp.filePath(connectionName + QStringLiteral(".fdb"));
    TTaskResult result;
    if (!TDatabase::extractLocalDatabase(result, path, QStringLiteral("koldar7.fdb"))) {
        error = result.fullMessage();
        return QSqlDatabase();
    }
    QSqlDatabase database = TDatabase::addFirebirdConnection(connectionName, QString(), path, QStringLiteral("SYSDBA"),
                                                             QString(), 3050);
    if (!database.open())
        error = QStringLiteral("the packaged database does not open");
    return database;
}
