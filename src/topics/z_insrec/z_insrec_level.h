#pragma once

#include "content/topics/topic_level.h"
#include "topics/level_instrument/level_instrument.h"

// A level of the instrument recognition topic (table Z_INSREC, no columns of its own): the
// instruments whose recordings are played, one L_INSTRUMENT row each.
class TZInsRecLevel : public TTopicLevel
{
    Q_OBJECT

public:
    static constexpr int MinimumInstruments = 2;

    explicit TZInsRecLevel(QObject *parent = nullptr);
    ~TZInsRecLevel() override;

    QString check() const override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    TLevelInstrument instruments;
};
