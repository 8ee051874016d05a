#pragma once

#include "content/part_writing/rules/four_part/chord_rule.h"


namespace TPartWriting {

class ChordPosition;

// Rule 4P06.01 "Number of pitches per voice".
class R_4P06_01 : public ChordRule
{
public:
    R_4P06_01();
    Q_DISABLE_COPY_MOVE(R_4P06_01)

    // Every chord has four notes, one in each voice.
    RuleResult testChord(const ChordPosition &position) const override;
};

} // namespace TPartWriting
