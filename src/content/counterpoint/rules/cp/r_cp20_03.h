/*
 * Declares a rule about the closing move of the counterpoint line, with no options of its own.
 */
#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP20.03 "Cadence: Stepwise".
class R_CP20_03 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP20_03)

public:
    R_CP20_03();

    QList<RuleResult> check(const Analysis &analysis) const override;
};

} // namespace TCounterpoint
