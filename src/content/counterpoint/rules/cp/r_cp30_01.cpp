#include "content/counterpoint/rules/cp/r_cp30_01.h"

namespace TCounterpoint {

R_CP30_01::R_CP30_01()
{
    jsonKey = QStringLiteral("CP30.01");
    name = QStringLiteral("Spacing");
    group = Vertical;
    shortName = QStringLiteral("Spacing");
    errorType = tr("Spacing");
    errorDesc = tr("The maximum allowed interval between parts is a 12th");
    errorPenalty.defaultValue = errorPenalty.value = 1;
    markType = LineBetweenNotes;
    markColorRole = 56;
    markLineStyle = 1;
    markArrows = 3;
}

QList<RuleResult> R_CP30_01::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
