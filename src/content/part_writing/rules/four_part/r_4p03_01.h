#pragma once

#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/options/note_steps_option.h"

namespace TPartWriting {

class ChordPosition;
class Note;
struct NotePair;

// Rule 4P03.01 "Spacing".
class R_4P03_01 : public RuleBase
{
public:
    R_4P03_01();
    Q_DISABLE_COPY_MOVE(R_4P03_01)

    // Neighbouring voices lie no further apart than the option of their pair allows.
    RuleResult test(const ScoreMap &scoreMap) const override;
    RuleResult testPositions(const ChordPosition &position) const;
    QList<RuleResult> testChord(const ChordPosition &position) const;
    RuleResult testPair(const NotePair &pair, const ChordPosition &position) const;

    NoteStepsOption option1{QStringLiteral("1: Soprano - Alto [default: 8ve]")};
    NoteStepsOption option2{QStringLiteral("2: Alto - Tenor [default: 8ve]")};
    NoteStepsOption option3{QStringLiteral("3: Tenor - Bass [default: 2 8ves]")};
};

} // namespace TPartWriting
