#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP60.04 "Melodic leaps: Max".
class R_CP60_04 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP60_04)

public:
    R_CP60_04();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // The move is wider than a perfect octave; text receives the trace of the comparison.
    static bool isTooLarge(const NotePair &pair, QString &text);
};

} // namespace TCounterpoint
