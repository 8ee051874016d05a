#pragma once

#include "content/topics/topic_level.h"
#include "topics/level_keys/level_key_sigs.h"
#include "topics/level_melody/level_melody.h"
#include "topics/z_cletra/z_cletra_transpositions.h"

#include <array>

class TMel_Params;

// A level of the clef-transposition topic (table Z_CLETRA): which of the two question
// types it asks (write the melody in the other clef, choose the right one of three), which
// clef pairs occur and, for each, whether the answer keeps the melody's pitch, the bar
// count, the key signatures and the melody material (L_MELODY_ rows). A new level asks
// nothing and fails check until it is edited.
class TZCleTraLevel : public TTopicLevel
{
    Q_OBJECT

public:
    static constexpr int QuestionTypeCount = 2;

    explicit TZCleTraLevel(QObject *parent = nullptr);
    ~TZCleTraLevel() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    // A row written before the key-signature columns existed keeps the block's values.
    void readValues(TSqlQuery &query) override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    // The generator's request for one melody: a random tonality with one of its note
    // sets, a selected key signature, 4/4 at rhythm level 3 and the level's bar count,
    // without anacrusis or rhythm requirements. The clef is left unchosen.
    void melodyParams(TMel_Params &parameters) const;

    // Indexed by the drill's question type: QUESTION_1 is type 0.
    std::array<bool, QuestionTypeCount> questionTypes{false, false};
    std::array<bool, CleTraTranspositionCount> transpositions{};
    std::array<bool, CleTraTranspositionCount> octaveCorrect{};
    int numberBar = 1;
    TLevelKeySigs keySigs;
    TLevelMelody melody;
};
