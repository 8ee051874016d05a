/*
 * Reads and rewrites a level's list of note and rest values in L_DURATION. Reading goes through
 * the batch's query, writing through a delete followed by one insert per list entry, and both
 * report failure by returning false.
 */
#include "topics/level_duration/level_duration.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"

#include <QtSql/QSqlRecord>

#include <memory>

namespace {

const QString DurationTable = QStringLiteral("L_DURATION");

} // namespace

bool TLevelDuration::readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum)
{
    // Cleared before anything can fail, so no values of an earlier read survive a failed one; an
    // error in mid-fetch can still leave the rows read so far.
    durations.clear();
    std::unique_ptr<TSqlQuery> query;
    if (!batch.tableQuery(result, query, levelNum, DurationTable))
        return false;
    // The positions are looked up once, before the loop, which then reads by index; indexOf gives
    // -1 for a name the record lacks.
    const QSqlRecord columns = query->record();
    const int duration = columns.indexOf(QStringLiteral("DURATION"));
    const int dotted = columns.indexOf(QStringLiteral("DOTTED"));
    const int rest = columns.indexOf(QStringLiteral("REST"));
    if (duration < 0 || dotted < 0 || rest < 0) {
        result.setDatabaseError(QStringLiteral("%1 lacks DURATION, DOTTED or REST").arg(DurationTable), QString(), 0);
        return false;
    }
    while (query->next())
        durations.append(TDuration(query->valueIntAt(duration), query->valueIntAt(dotted), query->valueIntAt(rest) != 0));
    if (query->hasError()) {
        result.setDatabaseError(query->lastError().text(), query->lastQuery(), 0);
        return false;
    }
    return true;
}

bool TLevelDuration::writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum) const
{
    TSqlQuery query(database);
    // The old rows go first, so an empty list leaves the level without rows.
    if (!query.deleteWhere(result, DurationTable, QStringLiteral("LEVEL_DEF_NUM"), levelNum))
        return false;
    if (!query.prepare(result, QStringLiteral("INSERT INTO l_duration (level_def_num, duration, dotted, rest) VALUES "
                                              "(:ldn, :dur, :dot, :rest)")))
        return false;
    // One prepared statement serves the whole list, and each pass binds all four values again
    // before it runs.
    for (const TDuration &value : durations) {
        query.bindInt(QStringLiteral(":ldn"), levelNum);
        query.bindInt(QStringLiteral(":dur"), value.duration);
        query.bindInt(QStringLiteral(":dot"), value.dotted);
        query.bindBool(QStringLiteral(":rest"), value.rest);
        if (!query.exec(result))
            return false;
    }
    return true;
}
