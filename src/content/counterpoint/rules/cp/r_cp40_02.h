/*
 * Declares a rule with four check-box options, each labelled with the beats on which the two notes
 * of a pair fall.
 */
#pragma once

#include "content/counterpoint/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP40.02 "Parallel 5th".
class R_CP40_02 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP40_02)

public:
    R_CP40_02();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // Own options, after the four standard ones.
    TPartWriting::CheckBoxOption option1{QStringLiteral("1: Beat 1 - Beat 1 [default: on]")};
    // The beats are named in order of time, so a pair from beat 3 to beat 1 crosses a bar line.
    TPartWriting::CheckBoxOption option2{QStringLiteral("2: Beat 3 - Beat 1 [default: on]")};
    TPartWriting::CheckBoxOption option3{QStringLiteral("3: Beat 3 - Beat 3 [default: on]")};
    TPartWriting::CheckBoxOption option4{QStringLiteral("4: Beat 4 - Beat 1 [default: on]")};
};

} // namespace TCounterpoint
