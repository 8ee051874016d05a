#pragma once

#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtSql/QSqlError>

// Whether the query, once run, reads a row: false when it could not read, with the failure
// in result.
inline bool cloudPeerReadsRow(TTaskResult &result, TSqlQuery &query, bool &found)
{
    found = query.next();
    if (!found && query.hasError()) {
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    return true;
}

// Whether the statement finds a row: false when it could not run or read, with the failure
// in result.
inline bool cloudPeerFindsRow(TTaskResult &result, TSqlQuery &query, const QString &statement, bool &found)
{
    return query.exec(result, statement) && cloudPeerReadsRow(result, query, found);
}

// The one row the query, once run, must read (a count): false when it reads none, with the
// failure in result, or the text when no failure stopped it.
inline bool cloudPeerReadsOneRow(TTaskResult &result, TSqlQuery &query, const QString &missing)
{
    if (query.next())
        return true;
    result.setDatabaseError(query.hasError() ? query.lastError().text() : missing, QString(), 0);
    return false;
}

// After the rows were read one by one: false when the reading stopped on a failure, with
// the failure in result.
inline bool cloudPeerReadToEnd(TTaskResult &result, const TSqlQuery &query)
{
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    return true;
}
