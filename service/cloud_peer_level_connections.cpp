/*
 * Keeps one named Qt connection for each access level and hands out the open one. mNames remembers
 * which names are registered: connection adds to it, and closeAll empties it, so the next request
 * builds the connection anew.
 */
#include "cloud_peer_level_connections.h"

#include "cloud_peer_grants.h"

#include "database/database/database.h"

#include <QtSql/QSqlError>

TCloudPeerLevelConnections::TCloudPeerLevelConnections(const QSqlDatabase &owner)
    : mOwner(owner)
{
}

TCloudPeerLevelConnections::~TCloudPeerLevelConnections()
{
    closeAll();
}

bool TCloudPeerLevelConnections::closeAll()
{
    bool closed = false;
    for (const QString &name : std::as_const(mNames)) {
        {
            // The handle lives in its own block because removeDatabase expects no QSqlDatabase
            // object of that name to be in use. The false keeps the lookup from opening a closed
            // connection.
            QSqlDatabase database = QSqlDatabase::database(name, false);
            closed = closed || database.isOpen();
            if (database.isOpen())
                database.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    mNames.clear();
    return closed;
}

QSqlDatabase TCloudPeerLevelConnections::connection(TUserAccessLevel level, QString *error)
{
    const auto known = mNames.constFind(int(level));
    if (known != mNames.cend()) {
        QSqlDatabase database = QSqlDatabase::database(known.value(), false);
        if (database.isOpen() || database.open())
            return database;
        *error = database.lastError().text();
        return QSqlDatabase();
    }
    // The embedded engine takes the user named at attachment: no password is asked, and
    // the user holds only the privileges granted to it.
    const QString name = mOwner.connectionName() + QStringLiteral("_level_%1").arg(int(level));
    QSqlDatabase database = TDatabase::addFirebirdConnection(name, mOwner.hostName(), mOwner.databaseName(),
                                                             TCloudPeerGrants::userName(level), QString(), mOwner.port());
    // Noted before opening, so that a failed open is tried again through the branch above and
    // closeAll still removes the name.
    mNames.insert(int(level), name);
    if (!database.open()) {
        *error = database.lastError().text();
        return QSqlDatabase();
    }
    return database;
}
