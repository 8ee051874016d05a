#pragma once

#include "content/part_writing/rules/four_part/chord_rule.h"
#include "content/part_writing/rules/options/combo_box_option.h"

namespace TPartWriting {

class ChordPosition;
class Note;

// Rule 4P20.01 "Parallel unison".
class R_4P20_01 : public ChordRule
{
public:
    R_4P20_01();
    Q_DISABLE_COPY_MOVE(R_4P20_01)

    // Two neighbouring voices on one pitch that reach one pitch again in the next chord.
    RuleResult testChord(const ChordPosition &position) const override;
    RuleResult testVoicePair(int upperVoice, int lowerVoice, const ChordPosition &position) const;

    ComboBoxOption option1{QStringLiteral(
        "1: Allow parallel unisons\n"
        "       a: Disallow\n"
        "       b: Allow\n"
        "       c: Only if neither voice moves [default]\n"
        "       d: Only if neither voice moves, and only the inner voices are included\n")};
};

} // namespace TPartWriting
