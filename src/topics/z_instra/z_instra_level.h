#pragma once

#include "content/topics/topic_level.h"
#include "topics/level_instrument/level_instrument.h"
#include "topics/level_keys/level_key_sigs.h"

#include <array>

// A level of the instrument transposition topic (table Z_INSTRA): which of the four
// question types it asks, whether the instruments' less common keys are asked and their
// key named, whether a written answer part has a key signature, a single note or a melody
// of some bars, the concert keys (with whether the question part shows its signature) and
// the instruments, one L_INSTRUMENT row each. A new level asks nothing.
class TZInsTraLevel : public TTopicLevel
{
    Q_OBJECT

public:
    static constexpr int QuestionTypeCount = 4;

    explicit TZInsTraLevel(QObject *parent = nullptr);
    ~TZInsTraLevel() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void readValues(TSqlQuery &query) override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    // Indexed by the drill's question type: QUESTION_1 is type 0.
    std::array<bool, QuestionTypeCount> questionTypes{false, false, false, false};
    bool keyExtended = false;
    bool keyReveal = false;
    bool answerKeySig = false;
    bool melody = false;
    int melodyBars = 1;
    TLevelKeySigs keySigs;
    TLevelInstrument instruments;
};
