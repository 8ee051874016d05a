/*
 * Declares a rule that yields one verdict on the whole melody from a set of integer limits. The
 * limits are members, and the options list holds pointers to them, so they live exactly as long as
 * the rule.
 */
#pragma once

#include "content/counterpoint/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP60.15 "Melodic contrast & flow".
class R_CP60_15 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP60_15)

public:
    R_CP60_15();

    QList<RuleResult> check(const Analysis &analysis) const override;

private:
    // Expects the pairs of the complete melody, since percentages and counts taken from a part of
    // it would be compared with limits meant for the whole.
    RuleResult assess(const QList<NotePair> &pairs) const;

    // Own options, after the four standard ones.
    TPartWriting::IntegerOption option1{QStringLiteral("1: Mininum stepwise movement % [default: 50]")};
    TPartWriting::IntegerOption option2{QStringLiteral("2: Minimum 3rds % [default: 15]")};
    TPartWriting::IntegerOption option3a{QStringLiteral("3a: Minimum occurances of intervals > 3rd [default: 1]")};
    TPartWriting::IntegerOption option3b{QStringLiteral("3b: Maximum occurances of intervals > 3rd [default: 3]")};
    // Intervals larger than a 3rd count towards this minimum too, so one 3rd and one 4th reach 2.
    TPartWriting::IntegerOption option4{QStringLiteral("4: Minimum occurances of intervals > 2nd [default: 2]")};
    TPartWriting::IntegerOption option4a{QStringLiteral("4a: Minimum occurances of intervals > 3rd [default: 1]")};
    // Inclusive: with a maximum of 3, three such intervals pass and a fourth fails.
    TPartWriting::IntegerOption option4b{QStringLiteral("4b: Maximum occurances of intervals > 3rd [default: 3]")};
};

} // namespace TCounterpoint
