/*
 * Declares a rule that is checked on every analysed note and has no options of its own.
 */
#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP30.01 "Spacing".
class R_CP30_01 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP30_01)

public:
    R_CP30_01();

    QList<RuleResult> check(const Analysis &analysis) const override;
};

} // namespace TCounterpoint
