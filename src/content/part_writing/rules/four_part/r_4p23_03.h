#pragma once

#include "content/part_writing/rules/rule_base.h"

namespace TPartWriting {

// Rule 4P23.03 "Gr6 Resolutions".
class R_4P23_03 : public RuleBase
{
public:
    R_4P23_03();
    Q_DISABLE_COPY_MOVE(R_4P23_03)
};

} // namespace TPartWriting
