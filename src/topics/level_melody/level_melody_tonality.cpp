/*
 * Moves the data of one tonality between memory and the melody tables. The single values are bound
 * to or read from one row, while the two lists are written as one row per number. The caller
 * prepares the matching insert first, and for bindValues also executes it.
 */
#include "topics/level_melody/level_melody_tonality.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"

namespace {

bool writeList(TTaskResult &result, TSqlQuery &query, int levelNum, int tonality, const QString &column,
               const QList<int> &values)
{
    // Level and tonality are the same for the whole list, so they are bound once before the loop.
    // An empty list executes nothing and counts as success.
    query.bindInt(QStringLiteral(":LEVEL_DEF_NUM"), levelNum);
    query.bindInt(QStringLiteral(":TONALITY_NUM"), tonality);
    for (const int value : values) {
        query.bindInt(column, value);
        if (!query.exec(result))
            return false;
    }
    return true;
}

} // namespace

void TLevelMelodyTonality::bindValues(TSqlQuery &query, int levelNum) const
{
    query.bindInt(QStringLiteral(":LEVEL_DEF_NUM"), levelNum);
    query.bindInt(QStringLiteral(":TONALITY_NUM"), tonality);
    query.bindInt(QStringLiteral(":SCA_DEG_SELECTION"), scaDegSelection);
    query.bindInt(QStringLiteral(":INTERVAL_MAX"), intervalMax);
    query.bindInt(QStringLiteral(":INTERVAL_REQ_1"), intervalReq1);
    query.bindInt(QStringLiteral(":INTERVAL_REQ_2"), intervalReq2);
}

// Needs a query positioned on a row. The scale degrees and note sets are not touched, since they
// come from tables of their own.
void TLevelMelodyTonality::readValues(TSqlQuery &query)
{
    tonality = query.valueInt(QStringLiteral("TONALITY_NUM"));
    scaDegSelection = query.valueInt(QStringLiteral("SCA_DEG_SELECTION"));
    intervalMax = query.valueInt(QStringLiteral("INTERVAL_MAX"));
    intervalReq1 = query.valueInt(QStringLiteral("INTERVAL_REQ_1"));
    intervalReq2 = query.valueInt(QStringLiteral("INTERVAL_REQ_2"));
}

bool TLevelMelodyTonality::writeScaDeg(TTaskResult &result, TSqlQuery &query, int levelNum) const
{
    return writeList(result, query, levelNum, tonality, QStringLiteral("SCA_DEG_NUM"), scaleDegrees);
}

bool TLevelMelodyTonality::writeNoteSets(TTaskResult &result, TSqlQuery &query, int levelNum) const
{
    return writeList(result, query, levelNum, tonality, QStringLiteral("NOTESET_NUM"), noteSets);
}
