/*
 * Binds and reads optional UUID columns and looks up column lengths in the schema, so rows can
 * also be handled where a table lacks the column.
 */
#include "database/records/reference_columns.h"

#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"

void TReferenceColumns::bindUuid(TSqlQuery &query, const QString &tableName, QUuid &uuid, bool custom)
{
    if (!TSqlSchema::hasField(query.connection(), tableName, QStringLiteral("UUID")))
        return;
    if (custom && uuid.isNull())
        uuid = QUuid::createUuid();
    query.bindUuid(QStringLiteral(":UUID"), uuid, TSqlQuery::nmEmptyIsNull);
}

QUuid TReferenceColumns::readUuid(const TSqlQuery &query, int index)
{
    // TSqlColumns gives -1 for a column the result lacks.
    if (index < 0)
        return QUuid();
    return QUuid::fromString(query.valueStringAt(index));
}

int TReferenceColumns::maxLength(const QSqlDatabase &database, const QString &tableName, const QString &fieldName)
{
    return TSqlSchema::fieldLength(database, tableName, fieldName, true);
}

int TReferenceColumns::cachedFieldLength(std::atomic<int> &cache, const QSqlDatabase &database,
                                         const QString &tableName, const QString &fieldName, bool inCharacters)
{
    int known = cache.load();
    // A length of 0 or less counts as unknown and is looked up again next time. Once it is
    // positive the names are ignored, so each column and unit needs a cache of its own.
    if (known <= 0) {
        known = TSqlSchema::fieldLength(database, tableName, fieldName, inCharacters);
        cache.store(known);
    }
    return known;
}
