#pragma once

#include "core/user_access_level.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

// The connections client statements run on: one to the service's database for each access
// level, as the level's database user (see TCloudPeerGrants), so that the engine refuses
// what the level may not do. Each is opened when its level is first served, and again
// after closeAll.
class TCloudPeerLevelConnections
{
public:
    explicit TCloudPeerLevelConnections(const QSqlDatabase &owner);
    ~TCloudPeerLevelConnections();
    TCloudPeerLevelConnections(const TCloudPeerLevelConnections &) = delete;
    TCloudPeerLevelConnections &operator=(const TCloudPeerLevelConnections &) = delete;

    // The open connection of the level; an invalid one with the reason in error when it
    // could not be opened.
    QSqlDatabase connection(TUserAccessLevel level, QString *error);
    // Closes every connection, and gives back what the engine keeps for each (its copies of
    // the tables' and triggers' definitions); false when none was open.
    bool closeAll();

private:
    QSqlDatabase mOwner;
    QMap<int, QString> mNames; // connection names by level
};
