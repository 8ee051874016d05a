/*
 * Declares a rule that reads the analysis and returns its results, keeping no state between
 * checks.
 */
#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP40.10 "Cross relations".
class R_CP40_10 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP40_10)

public:
    R_CP40_10();

    QList<RuleResult> check(const Analysis &analysis) const override;
};

} // namespace TCounterpoint
