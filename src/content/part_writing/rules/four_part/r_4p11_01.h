#pragma once

#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordPosition;
struct NotePair;

// Rule 4P11.01 "Parallel 8ves".
class R_4P11_01 : public RuleBase
{
public:
    R_4P11_01();
    Q_DISABLE_COPY_MOVE(R_4P11_01)

    // Two voices move from a perfect octave (or fifteenth) to the same interval.
    RuleResult test(const ScoreMap &scoreMap) const override;
    RuleResult testChord(const ChordPosition &position) const;
    RuleResult testPair(const NotePair &pair, const ChordPosition &position) const;

    CheckBoxOption option1{QStringLiteral("1: Parallel Octaves are forbidden [default: on]")};
};

} // namespace TPartWriting
