#pragma once

#include "content/part_writing/rules/rule_base.h"

namespace TPartWriting {

// Rule 4P14.01 "Voice Crossing".
class R_4P14_01 : public RuleBase
{
public:
    R_4P14_01();
    Q_DISABLE_COPY_MOVE(R_4P14_01)
};

} // namespace TPartWriting
