/*
 * Declares the rule on melodic leaps wider than an octave, with one check box for letting such
 * leaps pass.
 */
#pragma once

#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

// Rule 4P40.08 "> 8ve".
class R_4P40_08 : public RuleBase
{
public:
    R_4P40_08();
    Q_DISABLE_COPY_MOVE(R_4P40_08)

    CheckBoxOption option1{QStringLiteral("1: Allow in either direction [default: off]")};
};

} // namespace TPartWriting
