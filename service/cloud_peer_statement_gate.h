#pragma once

#include "cloud_peer_rights.h"

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <optional>

class TSqlQuery;
class TTaskResult;

// Decides whether a client's statement may run. What a statement does is the engine's
// answer: the statement is prepared and its statement type read back from the driver, so
// only selects, inserts, updates, deletes and calls of the supplied procedures run. The
// words of the statement add what the type alone does not tell: that it is no EXECUTE
// BLOCK (which the engine types as a procedure call or a select), which routine, service
// table or table of the engine's that shows other sessions' work (MON$, SEC$) it names,
// whether it reads the engine's SYSTEM context, and which table it writes or which
// procedure it calls, for the rights to decide.
class TCloudPeerStatementGate
{
public:
    // The service's own tables, which no client statement may name.
    static QStringList serviceTables();
    // Whether the procedure is one of the supplied procedures clients may call.
    static bool isSuppliedProcedure(const QString &name);
    // Whether the procedure is one that report statements select from (never called).
    static bool isReportProcedure(const QString &name);

    // Reads the routines of the database: every procedure, function and package except
    // the supplied procedures and the report procedures is closed to clients.
    bool load(TTaskResult &result, const QSqlDatabase &database);
    // Whether the prepared statement is of a kind that may run; false with the refusal in
    // result. A statement that changes rows or calls a procedure gives its write.
    bool admits(TTaskResult &result, const QString &statement, const TSqlQuery &prepared,
                std::optional<TCloudPeerRights::Write> &write) const;

private:
    QSet<QString> mClosedNames;
};
