#pragma once

#include "content/drumming/drum_sticking.h"
#include "content/topics/topic_level.h"

#include <array>

// A level of the drum sticking topic (146, level table Z_DRUSTI): how many times in a row
// a pattern is tapped, whether questions take one reference pattern, join several to fill
// a number of 4/4 bars, or both, the tapping accuracy, and one block per note value (1 to
// 4) with its tempo and chosen patterns. The blocks point into the reference patterns and
// never own them; a block whose note value is -1 is not used. The chosen patterns of all
// blocks are the rows of L_DRUSTI_PATTERN.
class TZDruStiLevel : public TTopicLevel
{
    Q_OBJECT

public:
    static constexpr int BlockCount = TDruStiPattern::noteValueCount;

    explicit TZDruStiLevel(QObject *parent = nullptr);
    ~TZDruStiLevel() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    // Also empties the blocks, each with the tempo of its column and note value -1.
    void readValues(TSqlQuery &query) override;
    // Numbers the reference patterns do not hold are skipped.
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    // Copies the patterns, note value and tempo of one block into another.
    static void copyBlock(const TDrumStickingData &from, TDrumStickingData &to);

    int repetitions = 2;
    bool patternSingle = true;
    bool patternCombine = true;
    int patternCombineBars = 1;
    int accuracy = 2;
    // Block i is note value i + 1.
    std::array<TDrumStickingData, BlockCount> blocks;
};
