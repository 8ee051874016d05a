#pragma once

#include "content/counterpoint/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP60.08 "Outlining".
class R_CP60_08 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP60_08)

public:
    R_CP60_08();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // Own options, after the four standard ones.
    TPartWriting::IntegerOption option1{QStringLiteral("1: Max outline length (number of notes) [default: 3]")};

private:
    // The step of one outline, from its first note to its last, n notes long.
    RuleResult checkContour(const NoteAnalysis &first, const NoteAnalysis &last, int length) const;
};

} // namespace TCounterpoint
