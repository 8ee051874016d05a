#pragma once

#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/options/combo_box_option.h"

namespace TPartWriting {

class ChordPosition;
struct NotePair;

// Rule 4P18.01 "Contrary 8ves".
class R_4P18_01 : public RuleBase
{
public:
    R_4P18_01();
    Q_DISABLE_COPY_MOVE(R_4P18_01)

    // Two voices an octave, a double octave or a unison apart that move in opposite directions
    // to another such interval.
    RuleResult test(const ScoreMap &scoreMap) const override;
    bool isAllowed(const NotePair &pair, const ChordPosition &position) const;

    ComboBoxOption option1{QStringLiteral(
        "1: Contrary 8ves\n"
        "       a: Disallow [default]\n"
        "       b: Allow\n"
        "       c: Allow only at the final cadence (last 2 chords)\n"
        "       d: Allow only at final cadence (last 2 chords) in outer parts\n")};
};

} // namespace TPartWriting
