#include "content/counterpoint/rules/cp/r_cp40_05.h"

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

QList<RuleResult> R_CP40_05::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
