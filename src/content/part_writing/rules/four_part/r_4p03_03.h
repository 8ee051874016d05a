#pragma once

#include "content/part_writing/rules/four_part/chord_rule.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordPosition;

// Rule 4P03.03 "Spacing".
class R_4P03_03 : public ChordRule
{
public:
    R_4P03_03();
    Q_DISABLE_COPY_MOVE(R_4P03_03)

    // Soprano and bass do not form a tritone unless the option allows it.
    RuleResult testChord(const ChordPosition &position) const override;

    CheckBoxOption option1{QStringLiteral("1: Allow compound tritones in outer voices [default: on]")};
};

} // namespace TPartWriting
