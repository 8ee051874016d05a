#pragma once

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <atomic>

class QSqlDatabase;
class TSqlQuery;

// What the reference data sets share when they read and write their rows: optional
// columns, UUIDs and the text lengths their editors allow.
namespace TReferenceColumns {

// The UUID column of a row, bound only when the table of the query's connection has one.
// A custom record (custom true) without UUID gets a new one first, kept in uuid; the UUID
// is bound without braces, NULL while it is still null.
void bindUuid(TSqlQuery &query, const QString &tableName, QUuid &uuid, bool custom);

// The UUID of the current row from the column at index; null when index is below 0 or the
// text is no UUID.
QUuid readUuid(const TSqlQuery &query, int index);

// The column's declared length in characters; 0 when the schema does not know it.
int maxLength(const QSqlDatabase &database, const QString &tableName, const QString &fieldName);

// The column's declared length (in characters or in bytes) for the long-text rule of a
// column with a _BLOB twin: looked up until it is known, then kept in cache for the run.
int cachedFieldLength(std::atomic<int> &cache, const QSqlDatabase &database, const QString &tableName,
                      const QString &fieldName, bool inCharacters);

} // namespace TReferenceColumns
