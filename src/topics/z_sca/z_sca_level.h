#pragma once

#include "content/topics/topic_level.h"
#include "topics/level_controllers/level_controllers.h"
#include "topics/level_duration/level_clefs.h"
#include "topics/level_keys/level_key_sigs.h"
#include "topics/level_scale/level_scale.h"

#include <array>

// A level of the scale topics (112 in Z_SCA, 115 in Z_JAZSCA: the same columns in both
// tables): the clefs, the input controllers (L_CONTROLLER), whether an identify question
// shown on a controller hides its staff, the key signatures with the show flag, how many
// notes a fix question alters, the three question types (click in the notes, fix the
// wrong notes, identify the scale) and the scales with their directions (L_SCALE).
class TZScaLevel : public TTopicLevel
{
    Q_OBJECT

public:
    enum QuestionType {
        NotateQuestion = 0,
        FixQuestion = 1,
        IdentifyQuestion = 2
    };
    static constexpr int QuestionTypeCount = 3;
    static constexpr int MaxWrongNotes = 5;

    explicit TZScaLevel(QObject *parent = nullptr);
    ~TZScaLevel() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void readValues(TSqlQuery &query) override;
    // L_SCALE, then L_CONTROLLER; the controllers are left unread when the scales fail.
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    TLevelClefs clefs;
    TLevelControllers controllers;
    bool identifyHideNotation = false;
    TLevelKeySigs keySigs;
    int wrongNoteCount = 2;
    // Indexed by the drill's question type: QUESTION_1 is type 0.
    std::array<bool, QuestionTypeCount> questionTypes{false, false, true};
    TLevelScale scales;
};
