/*
 * Works out what a failed rule costs and turns marks into percentages.
 */
#include "content/part_writing/rules/scoring_params.h"

namespace TPartWriting::Scoring {

double pointDeduction(const Params &params, const QString &ruleId, bool isSpellingRule)
{
    // Exclusion is tested first, so it wins over a map entry for the same rule.
    if (params.excludedRules.contains(ruleId))
        return 0;
    const auto entry = params.pointDeductionMap.constFind(ruleId);
    if (entry != params.pointDeductionMap.constEnd()) {
        // An entry that does not convert to a number falls through to the general deduction.
        bool ok = false;
        const double points = entry->toDouble(&ok);
        if (ok)
            return points;
    }
    return isSpellingRule ? params.spellingDeduction : params.voiceLeadingDeduction;
}

} // namespace TPartWriting::Scoring

double percentOf(double a, double b)
{
    // 3 of 4 gives 75.
    return a / b * 100;
}
