#pragma once

#include "content/part_writing/rules/rule_base.h"

namespace TPartWriting {

// Rule 4P06.01 "Number of pitches per voice".
class R_4P06_01 : public RuleBase
{
public:
    R_4P06_01();
    Q_DISABLE_COPY_MOVE(R_4P06_01)
};

} // namespace TPartWriting
