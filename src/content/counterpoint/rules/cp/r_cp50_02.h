#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP50.02 "Perfect vs imperfect consonance %".
class R_CP50_02 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP50_02)

public:
    R_CP50_02();

    QList<RuleResult> check(const Analysis &analysis) const override;
};

} // namespace TCounterpoint
