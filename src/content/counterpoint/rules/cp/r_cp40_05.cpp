#include "content/counterpoint/rules/cp/r_cp40_05.h"

#include "content/counterpoint/helpers/pair_filters.h"
#include "content/counterpoint/rules/beat_pair_failures.h"

namespace TCounterpoint {

R_CP40_05::R_CP40_05()
{
    jsonKey = QStringLiteral("CP40.05");
    name = QStringLiteral("Hidden 8ve");
    group = PerfectConsonances;
    shortName = QStringLiteral("Hidden 8ve");
    errorType = tr("Hidden 8ve");
    errorDesc = tr("Perfect consonances cannot be approached by similar motion unless the upper voice moves by step.");
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 56;
    markLineStyle = 2;
    pairCantusMark = true;
    options.append({&option1, &option2, &option3, &option4});
}

QList<RuleResult> R_CP40_05::check(const Analysis &analysis) const
{
    using namespace TIntervalNameNS;
    return beatPairFailures(*this, analysis, {&option1, &option2, &option3, &option4},
                            [](const QList<NotePair> &pairs) { return directPairs(pairs, {intPer8, intPer15}); });
}

} // namespace TCounterpoint
