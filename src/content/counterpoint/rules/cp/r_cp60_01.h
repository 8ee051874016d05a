#pragma once

#include "content/counterpoint/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP60.01 "Repeated consecutive pitches".
class R_CP60_01 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP60_01)

public:
    R_CP60_01();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // Own options, after the four standard ones.
    TPartWriting::IntegerOption option1{QStringLiteral("1: Number of permitted repeats of a single pitch [default: 1]")};
};

} // namespace TCounterpoint
