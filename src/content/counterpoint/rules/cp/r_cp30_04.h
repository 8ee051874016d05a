#pragma once

#include "content/counterpoint/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP30.04 "Interval (Weak beat)".
class R_CP30_04 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP30_04)

public:
    R_CP30_04();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // Own options, after the four standard ones.
    TPartWriting::CheckBoxOption option1{QStringLiteral("1: Passing Tones [default: on]")};
    TPartWriting::CheckBoxOption option2{QStringLiteral("2: Neighbour Tones [default: on]")};
};

} // namespace TCounterpoint
