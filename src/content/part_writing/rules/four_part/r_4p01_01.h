#pragma once

#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

// Rule 4P01.01 "Chord spelling".
class R_4P01_01 : public RuleBase
{
public:
    R_4P01_01();
    Q_DISABLE_COPY_MOVE(R_4P01_01)

    CheckBoxOption option1{QStringLiteral("1: Allow Aug6 Ger to be spelt as Aug6 Swiss in major keys [default: on]")};
};

} // namespace TPartWriting
