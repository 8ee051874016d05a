#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

class R_CP60_09 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP60_09)

public:
    R_CP60_09();

    QList<RuleResult> check(const Analysis &analysis) const override;
};

} // namespace TCounterpoint
