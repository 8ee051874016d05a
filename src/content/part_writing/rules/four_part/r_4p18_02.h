#pragma once

#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordPosition;
struct NotePair;

// Rule 4P18.02 "Contrary 5ths".
class R_4P18_02 : public RuleBase
{
public:
    R_4P18_02();
    Q_DISABLE_COPY_MOVE(R_4P18_02)

    // Two voices a perfect fifth or twelfth apart that move in opposite directions to another
    // such interval.
    RuleResult test(const ScoreMap &scoreMap) const override;

    CheckBoxOption option1{QStringLiteral("1: Allow [default: off]")};
};

} // namespace TPartWriting
