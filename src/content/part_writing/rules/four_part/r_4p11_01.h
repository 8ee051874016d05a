#pragma once

#include "content/part_writing/rules/four_part/voice_pair_rule.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordPosition;
struct NotePair;

// Rule 4P11.01 "Parallel 8ves".
class R_4P11_01 : public VoicePairRule
{
public:
    R_4P11_01();
    Q_DISABLE_COPY_MOVE(R_4P11_01)

    // Two voices move from a perfect octave (or fifteenth) to the same interval.
    RuleResult testPair(const NotePair &pair, const ChordPosition &position) const override;

    CheckBoxOption option1{QStringLiteral("1: Parallel Octaves are forbidden [default: on]")};
};

} // namespace TPartWriting
