#pragma once

#include "content/topics/topic_level.h"
#include "topics/level_instrument/level_instrument.h"

#include <array>

// A level of the instrument keys topic (table Z_INSKEY): whether it asks an instrument's
// common key (QUESTION_1) and the other keys it is found in (QUESTION_2), and its
// instruments, one L_INSTRUMENT row each. A new level asks only the common key.
class TZInsKeyLevel : public TTopicLevel
{
    Q_OBJECT

public:
    explicit TZInsKeyLevel(QObject *parent = nullptr);
    ~TZInsKeyLevel() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void readValues(TSqlQuery &query) override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    std::array<bool, 2> questions{true, false};
    TLevelInstrument instruments;
};
