#pragma once

#include "content/counterpoint/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP01.02 "Ties %: Bar lines".
class R_CP01_02 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP01_02)

public:
    R_CP01_02();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // Own options, after the four standard ones.
    TPartWriting::IntegerOption option1{QStringLiteral("1: Mininum ties % [default: 60]")};
};

} // namespace TCounterpoint
