#pragma once

#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/options/combo_box_option.h"

namespace TPartWriting {

// Rule 4P10.01 "Parallel 5ths".
class R_4P10_01 : public RuleBase
{
public:
    R_4P10_01();
    Q_DISABLE_COPY_MOVE(R_4P10_01)

    ComboBoxOption option1{QStringLiteral(
        "1: Allow parallel 5ths...\n"
        "       a: Disallow\n"
        "       b: Allow after Aug6 Ger (If at least 1 voice is inner) [default]\n"
        "       c: Allow after Aug6 Ger\n")};

    QString afterGerInnerText;
    QString afterGerText;
};

} // namespace TPartWriting
