#pragma once

#include "content/topics/topic_level.h"
#include "topics/level_rhythm/level_rhythm.h"

// A level of the beaming topic (table Z_BEA, no columns of its own): the rhythm block's
// time signatures with their note values, fragments, bars and tempi, in L_RHYTHM_TIME,
// L_RHYTHM_NOTE and L_RHYTHM_FRAGMENT. Quintuple and septuple metres are not offered.
class TZBeaLevel : public TTopicLevel
{
    Q_OBJECT

public:
    explicit TZBeaLevel(QObject *parent = nullptr);
    ~TZBeaLevel() override;

    // At least one time signature, each with its own settings valid and a note value short
    // enough to be beamed.
    QString check() const override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    TLevelRhythm rhythm;
};
