/*
 * Writes or deletes one options row with a single statement built from the key columns. An empty
 * text deletes the row matching every key; other text is stored by update or insert, in OPTIONS or
 * OPTIONS_BLOB according to its length.
 */
#include "content/topics/options_row.h"

#include "core/task_result.h"
#include "database/records/reference_columns.h"
#include "database/sql/sql_query.h"

#include <QtCore/QStringList>

bool TOptionsRow::write(TTaskResult &result, const QSqlDatabase &database, const QString &json,
                        const Texts &texts) const
{
    QStringList columns;
    QStringList placeholders;
    QStringList conditions;
    for (const auto &[column, value] : keys) {
        columns << column;
        placeholders << QLatin1Char(':') + column;
        conditions << column + QStringLiteral(" = :") + column;
    }
    TSqlQuery query(database);
    if (json.isEmpty()) {
        const QString sql = QStringLiteral("delete from %1 where %2").arg(table, conditions.join(QStringLiteral(" and ")));
        if (!query.prepare(result, sql)) {
            result.wrapError(texts.deleteFailed);
            return false;
        }
    } else {
        columns << QStringLiteral("OPTIONS") << QStringLiteral("OPTIONS_BLOB");
        placeholders << QStringLiteral(":OPTIONS") << QStringLiteral(":OPTIONS_BLOB");
        if (!query.prepare(result, QStringLiteral("update or insert into %1(%2) values (%3)")
                                       .arg(table, columns.join(QStringLiteral(", ")),
                                            placeholders.join(QStringLiteral(", "))))) {
            result.wrapError(texts.prepareFailed);
            return false;
        }
        // The size is counted in UTF-8 bytes, not characters: with a column length of 100, a text
        // of 100 bytes stays in OPTIONS and one of 101 goes to OPTIONS_BLOB. maxLength is
        // dereferenced here, so it must be set.
        const bool inBlob = json.toUtf8().size()
            > TReferenceColumns::cachedFieldLength(*maxLength, database, table, QStringLiteral("OPTIONS"), true);
        // The column not used is bound null, so an update also clears a text stored there before.
        query.bindValue(QStringLiteral(":OPTIONS"), inBlob ? QVariant() : QVariant(json));
        query.bindValue(QStringLiteral(":OPTIONS_BLOB"), inBlob ? QVariant(json) : QVariant());
    }
    for (const auto &[column, value] : keys)
        query.bindInt(QLatin1Char(':') + column, value);
    if (!query.exec(result)) {
        result.wrapError(json.isEmpty() ? texts.deleteFailed : texts.writeFailed);
        return false;
    }
    return true;
}
