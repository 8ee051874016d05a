#pragma once

#include "content/part_writing/rules/four_part/voice_pair_rule.h"
#include "content/part_writing/rules/options/combo_box_option.h"

namespace TPartWriting {

class ChordPosition;
struct NotePair;

// Rule 4P10.01 "Parallel 5ths".
class R_4P10_01 : public VoicePairRule
{
public:
    R_4P10_01();
    Q_DISABLE_COPY_MOVE(R_4P10_01)

    // Two voices move from a perfect fifth (or twelfth) to the same interval; allowed only
    // after a German sixth as the option says.
    RuleResult testPair(const NotePair &pair, const ChordPosition &position) const override;

    ComboBoxOption option1{QStringLiteral(
        "1: Allow parallel 5ths...\n"
        "       a: Disallow\n"
        "       b: Allow after Aug6 Ger (If at least 1 voice is inner) [default]\n"
        "       c: Allow after Aug6 Ger\n")};

    QString afterGerInnerText;
    QString afterGerText;
};

} // namespace TPartWriting
