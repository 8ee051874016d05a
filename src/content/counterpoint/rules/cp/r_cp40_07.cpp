#include "content/counterpoint/rules/cp/r_cp40_07.h"

#include "content/counterpoint/helpers/pair_filters.h"
#include "content/counterpoint/rules/beat_pair_failures.h"

namespace TCounterpoint {

R_CP40_07::R_CP40_07()
{
    jsonKey = QStringLiteral("CP40.07");
    name = QStringLiteral("Contrary 8ve");
    group = PerfectConsonances;
    shortName = QStringLiteral("Contrary 8ve");
    errorType = tr("Contrary 8ve");
    errorDesc = tr("Consecutive perfect consonances of the same size are not allowed.");
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 56;
    pairCantusMark = true;
    options.append({&option1, &option2, &option3, &option4});
}

QList<RuleResult> R_CP40_07::check(const Analysis &analysis) const
{
    using namespace TIntervalNameNS;
    return beatPairFailures(*this, analysis, {&option1, &option2, &option3, &option4},
                            [](const QList<NotePair> &pairs) { return contraryPairsOf(pairs, {{{intUnison}, {intPer8}}, {{intUnison}, {intPer15}}, {{intPer8}, {intPer15}}}); });
}

} // namespace TCounterpoint
