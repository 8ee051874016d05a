#pragma once

#include "content/part_writing/rules/four_part/chord_rule.h"


namespace TPartWriting {

class ChordPosition;

// Rule 4P01.02 "Incorrect Inversion".
class R_4P01_02 : public ChordRule
{
public:
    R_4P01_02();
    Q_DISABLE_COPY_MOVE(R_4P01_02)

    // The bass carries the note the chord symbol puts there.
    RuleResult testChord(const ChordPosition &position) const override;
};

} // namespace TPartWriting
