/*
 * Gives each test its own Firebird file, so that a test can alter tables and rows without touching
 * what another test reads. The packaged file is unpacked once, copied for each request, opened as
 * SYSDBA on a connection name and then changed by the caller's statements. Connections live in
 * Qt's process-wide registry, so the class finds its own again by the folder their files lie in.
 * Scripts run in a separate isql process while the copy's connection is closed.
 */
#include "packaged_test_database.h"

#include "core/resources/search_paths.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/sql/sql_query.h"
#include "test_database.h"
#include "test_paths.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace {

// The packaged database is unpacked, and its digest checked, once in a process: into the
// process's own test folder, where no connection ever opens it. Each copy is a plain copy
// of that file.
bool copyPackagedDatabase(const QString &filePath, QString *error)
{
    // Set only after a successful unpacking, so a failure leaves it empty and the next call tries
    // again.
    static QString unpacked;
    if (unpacked.isEmpty()) {
        const QString path = TTestDatabase::temporaryRoot() + QStringLiteral("/packaged/koldar7.fdb");
        TTaskResult result;
        if (!TDatabase::extractLocalDatabase(result, path, QStringLiteral("koldar7.fdb"))) {
            if (error)
                *error = result.fullMessage();
            return false;
        }
        unpacked = path;
    }
    // QFile::copy does not overwrite, so a file left at this path would make the copy fail.
    QFile::remove(filePath);
    QFile source(unpacked);
    if (!QDir().mkpath(QFileInfo(filePath).absolutePath()) || !source.copy(filePath)) {
        if (error)
            *error = QStringLiteral("The packaged database cannot be copied to %1: %2").arg(filePath, source.errorString());
        return false;
    }
    return true;
}

} // namespace

QSqlDatabase openPackagedDatabaseCopy(const QString &filePath, const QString &connectionName, QString *error)
{
    TTestDatabase::temporaryRoot();
    setupSearchPaths();
    // setSearchPaths replaces the whole list of the prefix, for the entire process: from here
    // "database:" names resolve in the pack folder alone.
    QDir::setSearchPaths(QStringLiteral("database"), {kdTestPath(KD_PACKAGED_PACK_DIR)});
    if (!copyPackagedDatabase(filePath, error))
        return QSqlDatabase();
    QSqlDatabase database = TDatabase::addFirebirdConnection(connectionName, QString(), filePath,
                                                             QStringLiteral("SYSDBA"), QString(), 3050);
    if (!database.open()) {
        if (error)
            *error = database.lastError().text();
        return QSqlDatabase();
    }
    return database;
}

TPackagedTestDatabase::TPackagedTestDatabase(const QString &connectionPrefix)
    : mPrefix(connectionPrefix)
{
}

// The body runs before mTemp is destroyed, so the files are closed by the time their folder is
// deleted.
TPackagedTestDatabase::~TPackagedTestDatabase()
{
    // The connections onto its copies, whoever made them, go with the copies; the test's
    // other connections (a shared one of its class, say) live on.
    const QString folder = QDir(mTemp.path()).absolutePath() + QLatin1Char('/');
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The false keeps the lookup from opening a closed connection. The slash ending folder
        // stops a sibling such as "/tmp/ab" from matching "/tmp/a".
        if (!QSqlDatabase::database(name, false).databaseName().startsWith(folder))
            continue;
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

QSqlDatabase TPackagedTestDatabase::open(const QStringList &statements)
{
    // A name not used before in this process: the schema cache of a name outlives its
    // connection, and a copy whose tables were changed must not lend its cache to the next.
    static int copies = 0;
    const QString name = mPrefix + QString::number(++copies);
    QString error;
    QSqlDatabase database = openPackagedDatabaseCopy(mTemp.filePath(name + QStringLiteral(".fdb")), name, &error);
    if (!database.isOpen()) {
        qWarning() << error;
        return QSqlDatabase();
    }
    // Stops at the first statement that fails. The connection stays registered then, and the
    // destructor removes it.
    for (const QString &sql : statements) {
        if (!run(database, sql))
            return QSqlDatabase();
    }
    return database;
}

bool TPackagedTestDatabase::run(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, sql)) {
        qWarning() << result.fullMessage();
        return false;
    }
    return true;
}

// An invalid QVariant stands both for a failed query and for one without rows; use rows() to tell
// them apart.
QVariant TPackagedTestDatabase::value(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, sql) || !query.next())
        return QVariant();
    return query.value(0);
}

QStringList TPackagedTestDatabase::rows(const QSqlDatabase &database, const QString &sql)
{
    QSqlQuery query(database);
    if (!query.exec(sql))
        return {QStringLiteral("error: ") + query.lastError().text()};
    QStringList found;
    while (query.next()) {
        QStringList values;
        // NULL is tested first because its toString() is empty, like that of an empty text. Values
        // 0, 39 and "Fair  " become "0|39|Fair".
        for (int i = 0; i < query.record().count(); ++i)
            values << (query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString().trimmed());
        found << values.join(QLatin1Char('|'));
    }
    return found;
}

// error is written without a check, so it must not be null.
bool TPackagedTestDatabase::runScript(QSqlDatabase &database, const QString &scriptFile, QString *error)
{
    const QString file = database.databaseName();
    database.close();
    QTemporaryDir folder;
    QFile driver(folder.filePath(QStringLiteral("driver.sql")));
    if (!folder.isValid() || !driver.open(QIODevice::WriteOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot write the driver script");
        return false;
    }
    driver.write(QStringLiteral("CONNECT '%1' USER 'SYSDBA';\nINPUT '%2';\n").arg(file, scriptFile).toUtf8());
    // Closing flushes the buffered text to disk before isql reads it.
    driver.close();
    QProcess isql;
    isql.start(QStringLiteral(KD_ISQL), {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), driver.fileName()});
    const bool finished = isql.waitForFinished(60000);
    const QString errors = QString::fromUtf8(isql.readAllStandardError());
    // Reopened whatever isql returned, so that the caller can go on using its connection after a
    // failed script.
    const bool reopened = database.open();
    // Any text on the error stream counts as failure, even with exit code 0.
    if (!finished || isql.exitCode() != 0 || !errors.isEmpty() || !reopened) {
        *error = QStringLiteral("isql: %1 %2").arg(errors, database.lastError().text());
        return false;
    }
    return true;
}
