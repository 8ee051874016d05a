#include "content/counterpoint/rules/cp/r_cp30_03.h"

namespace TCounterpoint {

R_CP30_03::R_CP30_03()
{
    jsonKey = QStringLiteral("CP30.03");
    name = QStringLiteral("Voice crossing");
    group = Vertical;
    shortName = QStringLiteral("Voice crossing");
    errorType = tr("Voice crossing");
    errorDesc = tr("The counterpoint and the cantus firmus cannot cross.");
    errorPenalty.defaultValue = errorPenalty.value = 1;
    markType = LineBetweenNotes;
    markColorRole = 54;
    markArrows = 3;
}

QList<RuleResult> R_CP30_03::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
