#include "content/counterpoint/rules/cp/r_cp40_08.h"

#include "content/counterpoint/helpers/pair_filters.h"
#include "content/counterpoint/rules/beat_pair_failures.h"

namespace TCounterpoint {

R_CP40_08::R_CP40_08()
{
    jsonKey = QStringLiteral("CP40.08");
    name = QStringLiteral("Unequal 5th");
    group = PerfectConsonances;
    shortName = QStringLiteral("Unequal 5th");
    errorType = tr("Unequal 5th");
    errorDesc = tr("A perfect 5th cannot be preceded by a dim5th and approached by similar motion.");
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 57;
    markArrows = 2;
    pairCantusMark = true;
    options.append({&option1, &option2, &option3, &option4});
}

QList<RuleResult> R_CP40_08::check(const Analysis &analysis) const
{
    using namespace TIntervalNameNS;
    return beatPairFailures(*this, analysis, {&option1, &option2, &option3, &option4},
                            [](const QList<NotePair> &pairs) { return similarPairs(pairs, {intDim5, intDim12}, {intPer5, intPer12}); });
}

} // namespace TCounterpoint
