#pragma once

#include "content/part_writing/rules/rule_base.h"

namespace TPartWriting {

// Rule 4P23.01 "It6 Resolutions".
class R_4P23_01 : public RuleBase
{
public:
    R_4P23_01();
    Q_DISABLE_COPY_MOVE(R_4P23_01)
};

} // namespace TPartWriting
