#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP10.03 "Chromatic pitch".
class R_CP10_03 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP10_03)

public:
    R_CP10_03();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // The notes of the counterpoint that carry a chromatic pitch the rule rejects.
    static QList<NoteAnalysis> chromaticNotes(const Analysis &analysis);
};

} // namespace TCounterpoint
