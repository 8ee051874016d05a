#pragma once

#include "cloud_peer_rights.h"

#include "core/user_access_level.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

class TTaskResult;

// The engine's privileges beneath the rights: client statements run as a database user of
// their access level, which may read every table of the school (none of the service's
// own) and write only what the rules admit for the level: the tables (for an update by a
// student, not the columns the rule leaves unnamed; for no level the columns only the
// service writes), and the supplied procedures. The routines of the database (triggers,
// procedures, functions) are granted what they use, since the engine checks them too.
// Applied by the owner of the database; only what differs from the privileges there is
// granted, or for the levels' users revoked.
class TCloudPeerGrants
{
public:
    // The database user of the level's client statements.
    static QString userName(TUserAccessLevel level);
    // Brings the privileges of the levels' users and of the routines to those the rights
    // give, in one transaction.
    static bool apply(TTaskResult &result, const QSqlDatabase &owner,
                      const TCloudPeerRights &rights = TCloudPeerRights());
};
