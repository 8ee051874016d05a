#pragma once

#include "content/topics/topic_level.h"
#include "topics/level_duration/level_clefs.h"
#include "topics/level_keys/level_key_sigs.h"

#include <array>

// A level of the note-reading topics (tables Z_NOTREA and Z_ADVNOTREA, the same columns):
// the question types (name the note shown, click a named note onto the staff, name the
// notes of a melody), the clefs, the accidentals a note may carry besides the natural,
// lines or spaces, and how many ledger positions above and below the staff a note may
// use. The key signatures and the hide-notation flag are kept with the level only.
class TZNotReaLevel : public TTopicLevel
{
    Q_OBJECT

public:
    static constexpr int QuestionTypeCount = 3;
    // The drill's position tables hold this many ledger positions a side.
    static constexpr int MaxLedgerCount = 4;

    explicit TZNotReaLevel(QObject *parent = nullptr);
    ~TZNotReaLevel() override;

    QString check() const override;
    // A ledger count whose flag is off is stored, and kept, as 0.
    void bindValues(TSqlQuery &query) const override;
    // The advanced topic also offers the alto and tenor clefs.
    void initDefaults() override;
    // Ledger counts above MaxLedgerCount read as MaxLedgerCount. A row without
    // IDENTIFY_HIDE_NOTATION or the key-signature columns keeps those settings.
    void readValues(TSqlQuery &query) override;

    // Indexed by the drill's question type: QUESTION_1 is type 0.
    std::array<bool, QuestionTypeCount> questionTypes{true, false, false};
    TLevelClefs clefs;
    TLevelKeySigs keySigs;
    bool accSharp = true;
    bool accDoubleSharp = false;
    bool accFlat = true;
    bool accDoubleFlat = false;
    bool noteLine = true;
    bool noteSpace = false;
    bool ledgerAbove = false;
    bool ledgerBelow = false;
    // mutable: binding zeroes a count whose flag is off, in the level as in the row.
    mutable int lineAbove = 0;
    mutable int lineBelow = 0;
    bool identifyHideNotation = false;
};
