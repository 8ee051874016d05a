#pragma once

#include "content/part_writing/rules/four_part/chord_rule.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordPosition;

// Rule 4P05.01 "Omitting Pitches - Root, 3rd, 7th".
class R_4P05_01 : public ChordRule
{
public:
    R_4P05_01();
    Q_DISABLE_COPY_MOVE(R_4P05_01)

    // Root, third and (of a seventh chord) seventh each sound, unless the option allows it.
    RuleResult testChord(const ChordPosition &position) const override;

    CheckBoxOption option1{QStringLiteral("1: Allow omission of the root [default: off]")};
    CheckBoxOption option2{QStringLiteral("2: Allow omission of the third [default: off]")};
    CheckBoxOption option3{QStringLiteral("3: Allow omission of the 7th (on 7th chords) [default: off]")};
};

} // namespace TPartWriting
