#pragma once

#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

class R_CP60_11 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP60_11)

public:
    R_CP60_11();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // One mark per note from the counterpoint note to the cantus-firmus note under it, all
    // with the same text, in list order.
    QList<TNotationFeedbackItem> noteMarks(const QList<NoteAnalysis> &notes, const QString &text) const;
};

} // namespace TCounterpoint
