#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP10.01 "Raised 7th".
class R_CP10_01 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP10_01)

public:
    R_CP10_01();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // Texts the check puts into a step's description.
    QString penultimateRaisedText;
    QString onlyPenultimateRaisedText;
    QString phrygianText;
    QString locrianText;

private:
    bool breaksRule(const Analysis &analysis, const QString &keyText, const NotePair &pair, QString &failureText,
                    QStringList &traceLines) const;
};

} // namespace TCounterpoint
