#pragma once

#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

// Rule 4P40.06 "7ths".
class R_4P40_06 : public RuleBase
{
public:
    R_4P40_06();
    Q_DISABLE_COPY_MOVE(R_4P40_06)

    CheckBoxOption option1{QStringLiteral("1: Allow in either direction [default: off]")};
};

} // namespace TPartWriting
