#pragma once

#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

// Rule 4P11.01 "Parallel 8ves".
class R_4P11_01 : public RuleBase
{
public:
    R_4P11_01();
    Q_DISABLE_COPY_MOVE(R_4P11_01)

    CheckBoxOption option1{QStringLiteral("1: Parallel Octaves are forbidden [default: on]")};
};

} // namespace TPartWriting
