#include "content/counterpoint/rules/cp/r_cp40_03.h"

#include "content/counterpoint/helpers/pair_filters.h"
#include "content/counterpoint/rules/beat_pair_failures.h"

namespace TCounterpoint {

R_CP40_03::R_CP40_03()
{
    jsonKey = QStringLiteral("CP40.03");
    name = QStringLiteral("Parallel 8ve");
    group = PerfectConsonances;
    shortName = QStringLiteral("Parallel 8ve");
    errorType = tr("Parallel 8ve");
    errorDesc = tr("Consecutive perfect consonances of the same size are not allowed.");
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 56;
    pairCantusMark = true;
    options.append({&option1, &option2, &option3, &option4});
}

QList<RuleResult> R_CP40_03::check(const Analysis &analysis) const
{
    using namespace TIntervalNameNS;
    return beatPairFailures(*this, analysis, {&option1, &option2, &option3, &option4},
                            [](const QList<NotePair> &pairs) { return parallelPairs(pairs, {intPer8, intPer15}); }, true);
}

} // namespace TCounterpoint
