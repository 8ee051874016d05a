#pragma once

#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

// Rule 4P18.02 "Contrary 5ths".
class R_4P18_02 : public RuleBase
{
public:
    R_4P18_02();
    Q_DISABLE_COPY_MOVE(R_4P18_02)

    CheckBoxOption option1{QStringLiteral("1: Allow [default: off]")};
};

} // namespace TPartWriting
