#pragma once

#include "content/counterpoint/rules/beat_pair_failures.h"
#include "content/counterpoint/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QString>

namespace TCounterpoint {

// The base of the parallel, hidden, contrary and unequal rules: they judge the motion from
// one beat to a beat of the next bar through the four beat-pair options, which follow the
// four standard ones, and mark a failure with a line between the notes at its end note, the
// cantus firmus marked too. A rule gives its id, its name (also its short name), its
// translated texts and its pair finder, and sets any other look of its marks.
class BeatPairRule : public RuleBase
{
public:
    // fourthOnOption2: option 2 serves the fourth species too (see beatPairFailures).
    BeatPairRule(const QString &id, const QString &ruleName, const QString &translatedName,
                 const QString &translatedDescription, PairFinder finder, bool fourthOnOption2 = false);

    QList<RuleResult> check(const Analysis &analysis) const override;

    TPartWriting::CheckBoxOption option1{QStringLiteral("1: Beat 1 - Beat 1 [default: on]")};
    TPartWriting::CheckBoxOption option2{QStringLiteral("2: Beat 3 - Beat 1 [default: on]")};
    TPartWriting::CheckBoxOption option3{QStringLiteral("3: Beat 3 - Beat 3 [default: on]")};
    TPartWriting::CheckBoxOption option4{QStringLiteral("4: Beat 4 - Beat 1 [default: on]")};

private:
    PairFinder mFinder;
    bool mFourthOnOption2;
};

} // namespace TCounterpoint
