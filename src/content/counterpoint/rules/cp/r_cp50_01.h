/*
 * Declares a stateless rule whose check works on the whole list of downbeats rather than on note
 * pairs.
 */
#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP50.01 "Imperfect consonance repetitions".
class R_CP50_01 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP50_01)

public:
    R_CP50_01();

    QList<RuleResult> check(const Analysis &analysis) const override;
};

} // namespace TCounterpoint
