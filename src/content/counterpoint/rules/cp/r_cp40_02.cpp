#include "content/counterpoint/rules/cp/r_cp40_02.h"

namespace TCounterpoint {

R_CP40_02::R_CP40_02()
{
    jsonKey = QStringLiteral("CP40.02");
    name = QStringLiteral("Parallel 5th");
    group = PerfectConsonances;
    shortName = QStringLiteral("Parallel 5th");
    errorType = tr("Parallel 5th");
    errorDesc = tr("Consecutive perfect consonances of the same size are not allowed.");
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 56;
    pairCantusMark = true;
    options.append({&option1, &option2, &option3, &option4});
}

QList<RuleResult> R_CP40_02::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
