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
    // The trace lines that read the same for many pairs, each written once a check.
    struct SharedLines
    {
        QString key;
        QString raised[2];
        QString penultimate[2];
    };

    bool breaksRule(const Analysis &analysis, const SharedLines &shared, const NotePair &pair, QString &failureText,
                    QStringList &traceLines) const;
};

} // namespace TCounterpoint
