#pragma once

#include "content/topics/topic_level.h"
#include "topics/level_rhythm/level_rhythm.h"

// A level of the rhythm tapping topic (table Z_RHYTAP, no columns of its own): the rhythm
// block's time signatures with their note values, fragments, bars, tempi, percussive or
// melodic playing and tapping accuracy, in L_RHYTHM_TIME, L_RHYTHM_NOTE and
// L_RHYTHM_FRAGMENT.
class TZRhyTapLevel : public TTopicLevel
{
    Q_OBJECT

public:
    explicit TZRhyTapLevel(QObject *parent = nullptr);
    ~TZRhyTapLevel() override;

    // At least one time signature, each with at least one note value or tuplet fragment.
    QString check() const override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    TLevelRhythm rhythm;
};
