#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP60.10 "Melodic range".
class R_CP60_10 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP60_10)

public:
    R_CP60_10();

    QList<RuleResult> check(const Analysis &analysis) const override;
};

} // namespace TCounterpoint
