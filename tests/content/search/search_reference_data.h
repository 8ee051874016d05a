#pragma once

#include "content/files/content_file_data.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "content/reference/composer.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtCore/QSharedPointer>

// The supplied lists that the search dictionary is built from (tonalities, time signatures
// and tempo ranges, composers, and the ensembles, genres and periods of content-file data)
// read from a copy of the packaged database. Tests that use it call
// kd_use_packaged_database().
class TSearchReferenceData
{
public:
    // Empty on success, else what failed.
    QString load()
    {
        if (!mDatabases.isValid())
            return QStringLiteral("no folder for the database copies");
        const QSqlDatabase database = mDatabases.open();
        if (!database.isValid())
            return QStringLiteral("the packaged database does not open");
        TTaskResult result;
        if (!TTonalityData::instance().readDB(result, database) || !TTimeSigData::readDB(result, database) ||
            !TComposerData::instance()->readDB(result, database) ||
            !fileData->readFromDatabases(result, database, std::nullopt))
            return result.fullMessage();
        return QString();
    }

    TPackagedTestDatabase &databases() { return mDatabases; }

    // The reference lists of the packaged database and its few supplied files.
    QSharedPointer<TContentFileData> fileData = QSharedPointer<TContentFileData>::create();

private:
    TPackagedTestDatabase mDatabases;
};
