#pragma once

#include "content/topics/topic_level.h"
#include "topics/level_instrument/level_instrument.h"

#include <array>

// The two boolean columns of the level table, named without the colon.
extern const QString InsRanRangeComfortableColumn;
extern const QString InsRanRangeProColumn;

// A level of the instrument ranges topic (table Z_INSRAN): which range types it asks
// (index 0 the comfortable range, index 1 the professional one) and its instruments, one
// L_INSTRUMENT row each.
class TZInsRanLevel : public TTopicLevel
{
    Q_OBJECT

public:
    explicit TZInsRanLevel(QObject *parent = nullptr);
    ~TZInsRanLevel() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void readValues(TSqlQuery &query) override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    std::array<bool, 2> rangeTypes{false, false};
    TLevelInstrument instruments;
};
