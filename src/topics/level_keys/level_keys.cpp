/*
 * Loads and stores a level's keys, one row each, through the list in memory. Reading replaces the
 * list and sorts it; writing deletes the level's rows and inserts the list again.
 */
#include "topics/level_keys/level_keys.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"

#include <QtSql/QSqlRecord>

#include <memory>

namespace {

const QString KeyTable = QStringLiteral("L_KEY");

} // namespace

bool TLevelKeys::readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum)
{
    keys.clear();
    std::unique_ptr<TSqlQuery> query;
    if (!batch.tableQuery(result, query, levelNum, KeyTable))
        return false;
    // Column positions are looked up once, so the loop reads by index instead of by name for each
    // row.
    const QSqlRecord columns = query->record();
    const int tonalityAt = columns.indexOf(QStringLiteral("TONALITY"));
    const int accidentalsAt = columns.indexOf(QStringLiteral("ACCIDENTALS"));
    const int sharpsAt = columns.indexOf(QStringLiteral("SHARPS"));
    while (query->next()) {
        keys.appendKey(TTonality(query->valueIntAt(tonalityAt)), query->valueIntAt(accidentalsAt),
                       query->valueIntAt(sharpsAt) != 0);
    }
    // The loop also ends when fetching fails, so the error is checked before the list counts as
    // complete. On failure the keys read so far remain, unsorted.
    if (query->hasError()) {
        result.setDatabaseError(query->lastError().text(), query->lastQuery(), 0);
        return false;
    }
    keys.sort();
    return true;
}

bool TLevelKeys::writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum) const
{
    TSqlQuery query(database);
    if (!query.deleteWhere(result, KeyTable, QStringLiteral("LEVEL_DEF_NUM"), levelNum))
        return false;
    if (!query.prepare(result, QStringLiteral("insert into L_KEY (LEVEL_DEF_NUM, TONALITY, ACCIDENTALS, SHARPS) "
                                              "values (:ldn, :ton, :acc, :sha)")))
        return false;
    // Stays bound for all inserts; only the three key values change from row to row.
    query.bindInt(QStringLiteral(":ldn"), levelNum);
    for (const TKey &key : keys) {
        query.bindInt(QStringLiteral(":ton"), int(key.keyTonality));
        query.bindInt(QStringLiteral(":acc"), key.keySignature.accidentals);
        query.bindInt(QStringLiteral(":sha"), key.keySignature.sharps ? 1 : 0);
        if (!query.exec(result))
            return false;
    }
    return true;
}
