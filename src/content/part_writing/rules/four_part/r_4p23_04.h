#pragma once

#include "content/part_writing/rules/rule_base.h"

namespace TPartWriting {

// Rule 4P23.04 "Neapolitan Resolutions".
class R_4P23_04 : public RuleBase
{
public:
    R_4P23_04();
    Q_DISABLE_COPY_MOVE(R_4P23_04)
};

} // namespace TPartWriting
