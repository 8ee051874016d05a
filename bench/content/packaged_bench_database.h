#pragma once

#include "core/resources/search_paths.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "test_database.h"
#include "test_paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

#include <span>

// A copy of the packaged database in temp, opened on the embedded engine under the
// connection name; a connection that is not open, with the reason in error, on failure.
// Benchmarks that use it define KD_PACKAGED_PACK_DIR (see CMakeLists.txt).
inline QSqlDatabase openPackagedBenchDatabase(const QTemporaryDir &temp, const QString &connectionName,
                                              QString &error)
{
    TTestDatabase::temporaryRoot();
    setupSearchPaths();
    QDir::setSearchPaths(QStringLiteral("database"), {kdTestPath(KD_PACKAGED_PACK_DIR)});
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

// Runs the statements on the database in order; false, with the failing statement's error
// in error, at the first that fails.
inline bool runBenchStatements(const QSqlDatabase &database, std::span<const char *const> statements, QString &error)
{
    for (const char *sql : statements) {
        QSqlQuery query(database);
        if (!query.exec(QLatin1String(sql))) {
            error = query.lastError().text();
            return false;
        }
    }
    return true;
}

// The same for statements built at run time.
inline bool runBenchStatements(const QSqlDatabase &database, const QStringList &statements, QString &error)
{
    QSqlQuery query(database);
    for (const QString &sql : statements) {
        if (!query.exec(sql)) {
            error = query.lastError().text();
            return false;
        }
    }
    return true;
}

// A copy of the open database's file in temp for isql-fb, which cannot open the file while
// the embedded engine holds it: the connection is closed for the copy and opened again.
// The copy's path, or an empty text with the reason in error.
inline QString copyForIsql(QSqlDatabase &database, const QTemporaryDir &temp, QString &error)
{
    const QString path = database.databaseName();
    database.close();
    const QString copy = temp.filePath(QStringLiteral("isql.fdb"));
    if (!QFile::copy(path, copy)) {
        error = QStringLiteral("the database could not be copied");
        database.open();
        return QString();
    }
    if (!database.open()) {
        error = database.lastError().text();
        return QString();
    }
    return copy;
}

// isql-fb running the script on the database file each iteration, output thrown away: the
// floor that the program's reads of the same rows are measured against.
inline void isqlSelects(benchmark::State &state, const QString &databasePath, const QByteArray &script)
{
    for (auto _ : state) {
        QProcess isql;
        isql.setStandardOutputFile(QProcess::nullDevice());
        isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-q"),
                                               databasePath});
        isql.write(script);
        isql.closeWriteChannel();
        if (!isql.waitForFinished(-1) || isql.exitCode() != 0) {
            state.SkipWithError("isql-fb failed");
            return;
        }
    }
}
