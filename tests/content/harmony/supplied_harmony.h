#pragma once

#include "content/harmony/har_data.h"
#include "content/music/time_sig_data.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtCore/QStringList>

// Loads the supplied harmony content of a fresh copy of the packaged database into data (the
// phrases need the time signatures first); the load's error texts, empty when it succeeded.
inline QStringList loadSuppliedHarmony(TPackagedTestDatabase &databases, THarData &data)
{
    if (!databases.isValid())
        return {QStringLiteral("no folder for the database copy")};
    const QSqlDatabase database = databases.open();
    if (!database.isOpen())
        return {QStringLiteral("the packaged database does not open")};
    TTaskResult result;
    if (!TTimeSigData::readDB(result, database))
        return {result.fullMessage()};
    QStringList errors;
    data.loadHarmonyData(database, errors);
    return errors;
}
