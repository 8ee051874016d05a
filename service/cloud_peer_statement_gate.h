#pragma once

#include "core/user_access_level.h"

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

class TSqlQuery;
class TTaskResult;

// Decides whether a client's statement may run. What a statement does is the engine's
// answer: the statement is prepared and its statement type read back from the driver, so
// only selects, inserts, updates, deletes and calls of the supplied procedures run. The
// words of the statement add what the type alone does not tell: that it is no EXECUTE
// BLOCK (which the engine types as a procedure call or a select), which routine or
// service table it names, and which table it writes.
class TCloudPeerStatementGate
{
public:
    // The service's own tables, which no client statement may name.
    static QStringList serviceTables();

    // Reads the routines of the database: every procedure, function and package except
    // the supplied procedures is closed to clients.
    bool load(TTaskResult &result, const QSqlDatabase &database);
    // Whether the prepared statement may run for a user of the access level; false with the
    // refusal in result.
    bool admits(TTaskResult &result, const QString &statement, TUserAccessLevel accessLevel,
                const TSqlQuery &prepared) const;

private:
    QSet<QString> mClosedNames;
};
