#pragma once

#include "content/part_writing/rules/four_part/chord_rule.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordPosition;

// Rule 4P04.05 "Doubling - Occurrences".
class R_4P04_05 : public ChordRule
{
public:
    R_4P04_05();
    Q_DISABLE_COPY_MOVE(R_4P04_05)

    // A triad doubling two of its members fails while the option allows one doubling only.
    RuleResult testChord(const ChordPosition &position) const override;

    CheckBoxOption option1{QStringLiteral("1: Allow only a single doubling occurrence per chord [default: off]")};
};

} // namespace TPartWriting
