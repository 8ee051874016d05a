#pragma once

#include "content/topics/topic_level.h"
#include "topics/level_duration/level_duration.h"

// A level of the rhythm subdivision topic (table Z_RHYSUB, no columns of its own): the note
// and rest values that may be shown and counted, rows of L_DURATION. A new level has none.
class TZRhySubLevel : public TTopicLevel
{
    Q_OBJECT

public:
    explicit TZRhySubLevel(QObject *parent = nullptr);
    ~TZRhySubLevel() override;

    // At least two values of different lengths, one of which others divide evenly.
    QString check() const override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    TLevelDuration durations;
};
