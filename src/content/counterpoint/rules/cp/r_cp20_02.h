/*
 * Declares a rule without options of its own, whose check gives one result for the whole exercise.
 */
#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP20.02 "End interval".
class R_CP20_02 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP20_02)

public:
    R_CP20_02();

    QList<RuleResult> check(const Analysis &analysis) const override;
};

} // namespace TCounterpoint
