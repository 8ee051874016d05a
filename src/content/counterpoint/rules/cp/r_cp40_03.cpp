#include "content/counterpoint/rules/cp/r_cp40_03.h"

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

QList<RuleResult> R_CP40_03::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
