#include "content/counterpoint/rules/cp/r_cp40_08.h"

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

QList<RuleResult> R_CP40_08::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
