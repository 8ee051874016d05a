#pragma once

#include "content/part_writing/rules/four_part/chord_rule.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordPosition;

// Rule 4P05.04 "Omitting pitches - Neapolitan (bII) and Aug6".
class R_4P05_04 : public ChordRule
{
public:
    R_4P05_04();
    Q_DISABLE_COPY_MOVE(R_4P05_04)

    // The members of Neapolitan and augmented-sixth chords each sound, unless the option of
    // the chord's kind allows the omission.
    RuleResult testChord(const ChordPosition &position) const override;

    CheckBoxOption option1{QStringLiteral("1: Aug6 (Italian, German, French) [default: off]")};
    CheckBoxOption option2{QStringLiteral("2: Neapolitan 6th - all inversions [default: off]")};
    CheckBoxOption option3{QStringLiteral("3: Swiss spelling exception [default: on]")};
};

} // namespace TPartWriting
