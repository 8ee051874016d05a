#pragma once

#include "content/topics/topic_level.h"
#include "topics/level_duration/level_clefs.h"
#include "topics/level_keys/level_keys.h"

#include <array>

// A level of the key-signature topic (table Z_KEYSIG): the clefs the signatures are
// written in, the four question types (which key has this signature, the relative major
// of a minor key, the relative minor of a major key, entering the signature of a named
// key), whether the question's bar ends with a final bar line, and the keys the questions
// are drawn from (L_KEY rows). The voice clef is not offered. Its declarations are those
// of every topic level with child rows; only its columns and blocks are its own.
class TZKeySigLevel : public TTopicLevel
{
    Q_OBJECT

public:
    static constexpr int QuestionTypeCount = 4;

    explicit TZKeySigLevel(QObject *parent = nullptr);
    ~TZKeySigLevel() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    // Treble clef, the first question type and six major keys (no accidentals, 1 and 2
    // flats, no accidentals, 1 and 2 sharps); the final bar line is left as it is.
    void initDefaults() override;
    // A row without SHOW_BAR_LINE_FINAL reads the flag as false.
    void readValues(TSqlQuery &query) override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    TLevelClefs clefs;
    // Indexed by the drill's question type: QUESTION_1 is type 0.
    std::array<bool, QuestionTypeCount> questionTypes{true, false, false, false};
    bool showBarLineFinal = false;
    TLevelKeys keys;
};
