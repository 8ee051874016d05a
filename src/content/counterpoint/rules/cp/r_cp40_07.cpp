#include "content/counterpoint/rules/cp/r_cp40_07.h"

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

QList<RuleResult> R_CP40_07::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
