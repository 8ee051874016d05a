/*
 * Declares a rule about how both voices move into the final note, with no options of its own.
 */
#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP20.04 "Cadence: Contrary".
class R_CP20_04 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP20_04)

public:
    R_CP20_04();

    QList<RuleResult> check(const Analysis &analysis) const override;
};

} // namespace TCounterpoint
