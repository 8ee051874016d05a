/*
 * Declares a stateless rule; its check depends on nothing but the note pairs of the analysis.
 */
#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP60.03 "Melodic leaps: 7ths".
class R_CP60_03 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP60_03)

public:
    R_CP60_03();

    QList<RuleResult> check(const Analysis &analysis) const override;
};

} // namespace TCounterpoint
