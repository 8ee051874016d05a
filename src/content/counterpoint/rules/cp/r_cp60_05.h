#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP60.05 "Melodic leaps: Aug/Dim".
class R_CP60_05 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP60_05)

public:
    R_CP60_05();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // The move is an augmented or diminished interval; text receives the trace.
    static bool isAugmentedOrDiminished(const NotePair &pair, QString &text);
};

} // namespace TCounterpoint
