#pragma once

#include "content/music/duration.h"

#include <QtCore/QList>

class QSqlDatabase;
class TTaskResult;
class TTopicLevelBatch;

// The note and rest values a rhythm level asks about, one L_DURATION row each. They are
// stored in list order and come back from the batch by note value. Only the note value,
// the dots and the rest flag are kept.
class TLevelDuration
{
public:
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum);
    // Replaces the level's rows; the caller's transaction keeps the old ones on failure.
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum) const;

    QList<TDuration> durations;
};
