/*
 * Declares the dissonance rule with its options: the first switches the whole check, the next four
 * set the limits, and the last two choose which dissonances count.
 */
#pragma once

#include "content/counterpoint/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP50.03 "Dissonance %".
class R_CP50_03 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP50_03)

public:
    R_CP50_03();

    // Gives one result at most, and none when option1 is off or no note is eligible.
    QList<RuleResult> check(const Analysis &analysis) const override;

    // Own options, after the four standard ones.
    TPartWriting::CheckBoxOption option1{QStringLiteral("1: Check dissonances [default: on]")};
    TPartWriting::CheckBoxOption option2{QStringLiteral("2: Check that dissonant intervals occur a certain amount of time [default: on]")};
    // Used only while option2 is on.
    TPartWriting::IntegerOption option2a{QStringLiteral("2a: Minimum number of dissonant intervals [default: 1]")};
    TPartWriting::CheckBoxOption option3{QStringLiteral("3: Check the % amount of dissonances [default: on]")};
    // A whole percentage, used only while option3 is on.
    TPartWriting::IntegerOption option3a{QStringLiteral("3a: Mininum dissonance % [default: 20]")};
    // With options 4 and 5 both off, every eligible dissonance counts; switching one on narrows
    // the count to that kind.
    TPartWriting::CheckBoxOption option4{QStringLiteral("4: Dissonances can occur as suspensions [default: off]")};
    TPartWriting::CheckBoxOption option5{QStringLiteral("5: Dissonances can occur as passing tones or neighbour tones [default: off]")};
};

} // namespace TCounterpoint
