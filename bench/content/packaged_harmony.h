#pragma once

#include "content/harmony/har_data.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "packaged_bench_database.h"

// Reads the time signatures, the keys and the supplied harmony from a copy of the packaged
// database opened under the connection name; the error text, empty when all loaded.
inline QString loadPackagedHarmony(const QString &connectionName)
{
    QString failure;
    QTemporaryDir temp;
    {
        QSqlDatabase database = openPackagedBenchDatabase(temp, connectionName, failure);
        TTaskResult result;
        if (!database.isOpen() || !TTimeSigData::readDB(result, database)
            || !TTonalityData::instance().readDB(result, database))
            failure = failure.isEmpty() ? result.fullMessage() : failure;
        else {
            QStringList errors;
            THarData::instance().loadHarmonyData(database, errors);
            failure = errors.value(0);
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    return failure;
}
