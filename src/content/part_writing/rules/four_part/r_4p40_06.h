#pragma once

#include "content/part_writing/rules/four_part/melodic_interval_rule.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

// Rule 4P40.06 "7ths".
class R_4P40_06 : public MelodicIntervalRule
{
public:
    R_4P40_06();
    Q_DISABLE_COPY_MOVE(R_4P40_06)

    // Every voice's leap of a seventh (of any quality, not a fourteenth) into the next chord
    // fails unless option 1 allows it.
    RuleResult checkVoice(const Note &note, const ChordPosition &position) const override;

    CheckBoxOption option1{QStringLiteral("1: Allow in either direction [default: off]")};
};

} // namespace TPartWriting
