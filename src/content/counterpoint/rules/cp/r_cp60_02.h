/*
 * Declares a stateless rule; the intervals it forbids are listed inside check(), not held in
 * members.
 */
#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP60.02 "Melodic leaps: 6ths".
class R_CP60_02 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP60_02)

public:
    R_CP60_02();

    QList<RuleResult> check(const Analysis &analysis) const override;
};

} // namespace TCounterpoint
