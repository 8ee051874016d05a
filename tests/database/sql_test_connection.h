#pragma once

#include "database/ibase/ibase_driver_registration.h"
#include "test_database.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>

// Opens a QIBASE_KD connection under the given name to a throwaway database; the name is
// also the key of the process-wide schema cache, so each test picks its own.
inline QSqlDatabase openTestConnection(const TTestDatabase &database, const QString &connectionName,
                                       QString *error = nullptr)
{
    registerFirebirdDriver();
    QSqlDatabase connection = QSqlDatabase::addDatabase(firebirdDriverName(), connectionName);
    connection.setDatabaseName(database.filePath());
    connection.setHostName(database.hostName());
    if (database.port() > 0)
        connection.setPort(database.port());
    connection.setUserName(database.userName());
    connection.setPassword(database.password());
    if (!connection.open() && error)
        *error = connection.lastError().text();
    return connection;
}

// Closes and forgets the connection once the caller's copies are gone.
inline void closeTestConnection(const QString &connectionName)
{
    {
        QSqlDatabase connection = QSqlDatabase::database(connectionName, false);
        connection.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}
