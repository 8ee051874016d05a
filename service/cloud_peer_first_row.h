#pragma once

#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtSql/QSqlError>

// Whether the statement finds a row: false when it could not run or read, with the failure
// in result.
inline bool cloudPeerFindsRow(TTaskResult &result, TSqlQuery &query, const QString &statement, bool &found)
{
    if (!query.exec(result, statement))
        return false;
    found = query.next();
    if (!found && query.hasError()) {
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    return true;
}
