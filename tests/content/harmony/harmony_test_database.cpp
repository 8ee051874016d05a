/*
 * Gives tests their own Firebird copies of the packaged koldar7.fdb. The constructor sets up the
 * search paths that open needs to extract the database; open then connects to a new copy and runs
 * the caller's statements on it. run and value execute single statements, and the destructor
 * closes and removes the connections.
 */
#include "harmony_test_database.h"

#include "core/resources/search_paths.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/sql/sql_query.h"
#include "test_database.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtSql/QSqlError>

THarmonyTestDatabase::THarmonyTestDatabase()
{
    TTestDatabase::temporaryRoot();
    setupSearchPaths();
    // Comes after setupSearchPaths because setSearchPaths replaces the whole list for its prefix.
    QDir::setSearchPaths(QStringLiteral("database"), {QStringLiteral(KD_PACKAGED_PACK_DIR)});
}

THarmonyTestDatabase::~THarmonyTestDatabase()
{
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The false keeps database() from opening a closed connection. The handle is a temporary
        // that is gone before removeDatabase, which warns about connections still in use.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

QSqlDatabase THarmonyTestDatabase::open(const QStringList &statements)
{
    // The counter gives each call its own connection and file, harmony1, harmony2 and so on, so
    // changes in one copy don't reach another.
    const QString name = QStringLiteral("harmony%1").arg(++mCopies);
    const QString path = mTemp.filePath(name + QStringLiteral(".fdb"));
    TTaskResult result;
    if (!TDatabase::extractLocalDatabase(result, path, QStringLiteral("koldar7.fdb"))) {
        qWarning() << result.fullMessage();
        return QSqlDatabase();
    }
    QSqlDatabase database =
        TDatabase::addFirebirdConnection(name, QString(), path, QStringLiteral("SYSDBA"), QString(), 3050);
    if (!database.open()) {
        qWarning() << database.lastError().text();
        return QSqlDatabase();
    }
    for (const QString &sql : statements) {
        if (!run(database, sql))
            return QSqlDatabase();
    }
    return database;
}

bool THarmonyTestDatabase::run(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, sql)) {
        qWarning() << result.fullMessage();
        return false;
    }
    return true;
}

QVariant THarmonyTestDatabase::value(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    // A failed query and an empty result both give an invalid QVariant, and neither is logged.
    if (!query.exec(result, sql) || !query.next())
        return QVariant();
    return query.value(0);
}
