#pragma once

#include "database/sql/sql_query.h"

#include <QtSql/QSqlRecord>

// Column positions of one result, looked up by name once per statement; -1 for a column
// the result lacks (an older database), which readers then take as 0, false or empty.
class TSqlColumns
{
public:
    explicit TSqlColumns(const TSqlQuery &query)
        : mRecord(query.record())
    {
    }
    int operator[](const char *name) const { return mRecord.indexOf(QLatin1String(name)); }

private:
    QSqlRecord mRecord;
};
