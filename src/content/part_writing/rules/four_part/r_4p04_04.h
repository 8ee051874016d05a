#pragma once

#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordHarmony;
class ChordPosition;

// Rule 4P04.04 "Doubling - 7th".
class R_4P04_04 : public RuleBase
{
public:
    R_4P04_04();
    Q_DISABLE_COPY_MOVE(R_4P04_04)

    // A doubled seventh passes only while the option allows it.
    RuleResult test(const ScoreMap &scoreMap) const override;
    RuleResult testChord(const ChordPosition &position) const;
    static bool isSeventhDoubled(const ChordHarmony &harmony);

    CheckBoxOption option1{QStringLiteral("1: Allow doubling of the chordal 7th [default: off]")};
};

} // namespace TPartWriting
