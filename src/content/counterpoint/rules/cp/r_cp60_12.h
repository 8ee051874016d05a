/*
 * Declares a leap rule in which check() receives the whole analysis, while checkPairs() needs just
 * a list of note pairs.
 */
#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP60.12 "Simultaneous leaps".
class R_CP60_12 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP60_12)

public:
    R_CP60_12();

    QList<RuleResult> check(const Analysis &analysis) const override;

private:
    QList<RuleResult> checkPairs(const QList<NotePair> &pairs) const;
};

} // namespace TCounterpoint
