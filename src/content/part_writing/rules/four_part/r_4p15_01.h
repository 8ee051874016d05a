#pragma once

#include "content/part_writing/rules/rule_base.h"

namespace TPartWriting {

// Rule 4P15.01 "Voice Overlap".
class R_4P15_01 : public RuleBase
{
public:
    R_4P15_01();
    Q_DISABLE_COPY_MOVE(R_4P15_01)
};

} // namespace TPartWriting
