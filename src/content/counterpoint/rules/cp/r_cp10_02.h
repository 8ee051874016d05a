#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP10.02 "Raised 6th".
class R_CP10_02 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP10_02)

public:
    R_CP10_02();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // Texts the check puts into a step's description.
    QString raisingRequiredText;
    QString raisingNotRequiredText;

private:
    bool breaksRule(const Analysis &analysis, const NotePair &pair, bool minorTonality, QString &failureText,
                    QStringList &traceLines) const;
};

} // namespace TCounterpoint
