#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP40.09 "Overlap".
class R_CP40_09 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP40_09)

public:
    R_CP40_09();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // Texts the check puts into a step's description.
    QString lowerText;
    QString higherText;
    QString previousText;
    QString nextText;
};

} // namespace TCounterpoint
