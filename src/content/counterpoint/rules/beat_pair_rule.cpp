/*
 * Stores the pair finder and sets the mark style that rules built on this class start with, then
 * leaves the whole check to beatPairFailures().
 */
#include "content/counterpoint/rules/beat_pair_rule.h"

namespace TCounterpoint {

BeatPairRule::BeatPairRule(const QString &id, const QString &ruleName, const QString &translatedName,
                           const QString &translatedDescription, PairFinder finder, bool fourthOnOption2)
    : mFinder(std::move(finder))
    , mFourthOnOption2(fourthOnOption2)
{
    jsonKey = id;
    name = ruleName;
    group = PerfectConsonances;
    shortName = ruleName;
    errorType = translatedName;
    errorDesc = translatedDescription;
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 56;
    pairCantusMark = true;
    // These are addresses of this object's own members, so they hold only as long as the rule
    // itself lives.
    options.append({&option1, &option2, &option3, &option4});
}

QList<RuleResult> BeatPairRule::check(const Analysis &analysis) const
{
    return beatPairFailures(*this, analysis, {&option1, &option2, &option3, &option4}, mFinder, mFourthOnOption2);
}

} // namespace TCounterpoint
