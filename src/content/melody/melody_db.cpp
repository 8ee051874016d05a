#include "content/melody/melody_db.h"

#include "content/melody/mel_rhythm_frag_list.h"
#include "content/music/time_sig_data.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"

QStringList getMasterDB_rhythm(const QSqlDatabase &database, TMel_RhythmFragList &list, qint64 &count)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT * FROM c_melody_rhythm cmr ORDER BY cmr.melody_rhythm_num")))
        return {result.message()};
    while (query.next()) {
        auto fragment = std::make_unique<TMel_RhythmFrag>();
        fragment->melodyRhythmNum = query.valueInt(QStringLiteral("MELODY_RHYTHM_NUM"));
        fragment->rhythmType = query.valueInt(QStringLiteral("RHYTHM_TYPE"));
        fragment->rhythmLevel = query.valueInt(QStringLiteral("RHYTHM_LEVEL"));
        fragment->rhythm = query.valueString(QStringLiteral("RHYTHM"));
        fragment->timeSig = TTimeSigData::codeForTimeSigNum(query.valueInt(QStringLiteral("TIME_SIGNATURE")));
        fragment->tripletQuaver = query.valueBool(QStringLiteral("TRIPLET_QUAVER"));
        fragment->rest = query.valueBool(QStringLiteral("REST"));
        if (query.hasError())
            break;
        list.push_back(std::move(fragment));
        ++count;
    }
    if (query.hasError())
        return {query.lastError().text()};
    return {};
}
