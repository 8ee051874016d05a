#pragma once

#include "content/topics/topic_level.h"
#include "topics/level_duration/level_clefs.h"
#include "topics/level_harmony/level_harmony.h"

#include <array>

// A level of the diatonic chord topic (table Z_DIACHO): which of the two question types it
// asks (name the chord shown by choice, write the named chord), the three ways a chord may
// be named (by name and inversion, by the scale degree of its root, by Roman numeral), the
// clefs, whether a written chord's first note is given, and the harmony block with the
// key signatures and, per tonality, the harmony chords that may be asked (L_HARMONY_CHORD).
// The voice clef is not offered.
class TZDiaChoLevel : public TTopicLevel
{
    Q_OBJECT

public:
    static constexpr int TopicNum = 128;
    enum QuestionType { IdentifyQuestion = 0, NotateQuestion = 1 };
    enum Terminology { ChordNames = 0, ScaleDegrees = 1, RomanNumerals = 2 };

    explicit TZDiaChoLevel(QObject *parent = nullptr);
    ~TZDiaChoLevel() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void readValues(TSqlQuery &query) override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    std::array<bool, 2> questionTypes{true, true};
    std::array<bool, 3> terminologies{true, false, false};
    TLevelClefs clefs;
    TLevelHarmony harmony;
    bool displayFirstNote = true;
};
