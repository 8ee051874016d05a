#include "content/counterpoint/rules/cp/r_cp40_06.h"

#include "content/counterpoint/helpers/pair_filters.h"
#include "content/counterpoint/rules/beat_pair_failures.h"

namespace TCounterpoint {

R_CP40_06::R_CP40_06()
{
    jsonKey = QStringLiteral("CP40.06");
    name = QStringLiteral("Contrary 5th");
    group = PerfectConsonances;
    shortName = QStringLiteral("Contrary 5th");
    errorType = tr("Contrary 5th");
    errorDesc = tr("Consecutive perfect consonances of the same size are not allowed.");
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 56;
    pairCantusMark = true;
    options.append({&option1, &option2, &option3, &option4});
}

QList<RuleResult> R_CP40_06::check(const Analysis &analysis) const
{
    using namespace TIntervalNameNS;
    return beatPairFailures(*this, analysis, {&option1, &option2, &option3, &option4},
                            [](const QList<NotePair> &pairs) { return contraryPairs(pairs, {intPer5}, {intPer12}); });
}

} // namespace TCounterpoint
