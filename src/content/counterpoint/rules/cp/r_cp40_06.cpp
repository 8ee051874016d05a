#include "content/counterpoint/rules/cp/r_cp40_06.h"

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

QList<RuleResult> R_CP40_06::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
