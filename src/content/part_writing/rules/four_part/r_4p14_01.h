#pragma once

#include "content/part_writing/rules/four_part/chord_rule.h"


namespace TPartWriting {

class ChordPosition;
class Note;

// Rule 4P14.01 "Voice Crossing".
class R_4P14_01 : public ChordRule
{
public:
    R_4P14_01();
    Q_DISABLE_COPY_MOVE(R_4P14_01)

    // No voice of a chord sounds above the voice next above it.
    RuleResult testChord(const ChordPosition &position) const override;
    RuleResult testPair(const Note &upper, const Note &lower, const ChordPosition &position) const;
};

} // namespace TPartWriting
