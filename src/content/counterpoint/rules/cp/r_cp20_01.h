#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP20.01 "Start interval".
class R_CP20_01 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP20_01)

public:
    R_CP20_01();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // Texts the check puts into a step's description.
    QString upperStartText;
    QString lowerStartText;
};

} // namespace TCounterpoint
