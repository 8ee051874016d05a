#pragma once

#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordPosition;
class Note;

// Rule 4P01.01 "Chord spelling".
class R_4P01_01 : public RuleBase
{
public:
    R_4P01_01();
    Q_DISABLE_COPY_MOVE(R_4P01_01)

    // Every note is a member of the chord its symbol names, spelled as the symbol needs.
    RuleResult test(const ScoreMap &scoreMap) const override;
    // One position: its notes' results combined under the chord.
    RuleResult testPositions(const ChordPosition &position) const;
    // The result of every note of the chord, in column order.
    QList<RuleResult> testChord(const ChordPosition &position) const;
    RuleResult testNote(const Note &note, const ChordPosition &position) const;

    CheckBoxOption option1{QStringLiteral("1: Allow Aug6 Ger to be spelt as Aug6 Swiss in major keys [default: on]")};
};

} // namespace TPartWriting
