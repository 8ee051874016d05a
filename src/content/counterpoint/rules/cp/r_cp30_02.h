#pragma once

#include "content/counterpoint/rules/condition.h"
#include "content/counterpoint/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP30.02 "Interval (Downbeat)".
class R_CP30_02 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP30_02)

public:
    R_CP30_02();

    QList<RuleResult> check(const Analysis &analysis) const override;

    // Own options, after the four standard ones.
    TPartWriting::CheckBoxOption option1{QStringLiteral("1: 4-3 (11-10) [default: on]")};
    TPartWriting::CheckBoxOption option1a{QStringLiteral("1a: Except when 4 = scale degree 7 (in major or raised scale degree 7 in minor) [default: on]")};
    TPartWriting::CheckBoxOption option2{QStringLiteral("2: 7-6 [default: on]")};
    TPartWriting::CheckBoxOption option3{QStringLiteral("3: 9-8 [default: on]")};
    TPartWriting::CheckBoxOption option4{QStringLiteral("4: 2-3 (or 9-10 its compound version) [default: on]")};
    TPartWriting::CheckBoxOption option5{QStringLiteral("5: 4-5 [default: off]")};
    TPartWriting::CheckBoxOption option6{QStringLiteral("6: 7-8 (11-10) [default: off]")};

private:
    // "option %1 is on".
    static Condition optionCondition(const TPartWriting::CheckBoxOption &option);
    // The suspended note of the pair is the 7th degree (the raised one in a minor key).
    static bool isLeadingNote(const Analysis &analysis, const NotePair &pair, RuleResult &result);
    // The suspension from the pair's first note to its resolution is one the options allow.
    bool isValidSuspension(const Analysis &analysis, const NotePair &pair, RuleResult &result) const;
};

} // namespace TCounterpoint
