#pragma once

#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/options/pitch_range_options.h"

namespace TPartWriting {

// Rule 4P02 "Range".
class R_4P02 : public RuleBase
{
public:
    R_4P02();
    Q_DISABLE_COPY_MOVE(R_4P02)

    PitchRangesOption option1{QStringLiteral(
        "1: Voices should stay within ranges [default: soprano: C4-G5, alto: G3-D5, tenor: C3-G4, "
        "bass: E2-D4]")};
};

} // namespace TPartWriting
