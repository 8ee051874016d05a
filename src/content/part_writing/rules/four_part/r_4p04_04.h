#pragma once

#include "content/part_writing/rules/four_part/chord_rule.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordHarmony;
class ChordPosition;

// Rule 4P04.04 "Doubling - 7th".
class R_4P04_04 : public ChordRule
{
public:
    R_4P04_04();
    Q_DISABLE_COPY_MOVE(R_4P04_04)

    // A doubled seventh passes only while the option allows it.
    RuleResult testChord(const ChordPosition &position) const override;
    static bool isSeventhDoubled(const ChordHarmony &harmony);

    CheckBoxOption option1{QStringLiteral("1: Allow doubling of the chordal 7th [default: off]")};
};

} // namespace TPartWriting
