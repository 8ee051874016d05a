#pragma once

#include "content/harmony/har_data.h"
#include "content/music/time_sig_data.h"
#include "packaged_bench_database.h"

// Reads the time signatures and the supplied harmony from a copy of the packaged database
// opened under the connection name; the error text, empty when both loaded.
inline QString loadPackagedHarmony(const QString &connectionName)
{
    QString failure;
    QTemporaryDir temp;
    {
        QSqlDatabase database = openPackagedBenchDatabase(temp, connectionName, failure);
        TTaskResult result;
        if (!database.isOpen() || !TTimeSigData::readDB(result, database))
            failure = failure.isEmpty() ? QStringLiteral("the time signatures do not read") : failure;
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
