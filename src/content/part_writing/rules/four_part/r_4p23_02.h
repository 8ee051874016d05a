#pragma once

#include "content/part_writing/rules/rule_base.h"

namespace TPartWriting {

// Rule 4P23.02 "Fr6 Resolutions".
class R_4P23_02 : public RuleBase
{
public:
    R_4P23_02();
    Q_DISABLE_COPY_MOVE(R_4P23_02)
};

} // namespace TPartWriting
