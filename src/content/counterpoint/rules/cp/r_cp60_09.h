#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP60.09 "Climax".
class R_CP60_09 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP60_09)

public:
    R_CP60_09();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // Texts the check puts into a step's description.
    QString upperText;
    QString highestText;
    QString lowerText;
    QString highestOrLowestText;
};

} // namespace TCounterpoint
