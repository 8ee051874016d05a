#include "content/counterpoint/rules/cp/r_cp40_01.h"

#include "content/counterpoint/helpers/pair_filters.h"
#include "content/counterpoint/rules/beat_pair_failures.h"

namespace TCounterpoint {

R_CP40_01::R_CP40_01()
{
    jsonKey = QStringLiteral("CP40.01");
    name = QStringLiteral("Parallel Unison");
    group = PerfectConsonances;
    shortName = QStringLiteral("Parallel Unison");
    errorType = tr("Parallel Unison");
    errorDesc = tr("Consecutive perfect consonances of the same size are not allowed.");
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 56;
    pairCantusMark = true;
    options.append({&option1, &option2, &option3, &option4});
}

QList<RuleResult> R_CP40_01::check(const Analysis &analysis) const
{
    using namespace TIntervalNameNS;
    return beatPairFailures(*this, analysis, {&option1, &option2, &option3, &option4},
                            [](const QList<NotePair> &pairs) { return parallelPairs(pairs, {intUnison}); });
}

} // namespace TCounterpoint
