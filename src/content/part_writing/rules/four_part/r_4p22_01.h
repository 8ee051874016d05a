#pragma once

#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

// Rule 4P22.01 "Cadential 64 resolutions".
class R_4P22_01 : public RuleBase
{
public:
    R_4P22_01();
    Q_DISABLE_COPY_MOVE(R_4P22_01)

    CheckBoxOption option1{QStringLiteral("1: Resolve cadential 64 as 64-53, 864-753 [default: on]")};
};

} // namespace TPartWriting
