#include "content/counterpoint/rules/cp/r_cp60_10.h"

namespace TCounterpoint {

R_CP60_10::R_CP60_10()
{
    jsonKey = QStringLiteral("CP60.10");
    name = QStringLiteral("Melodic range");
    group = Melody;
    shortName = QStringLiteral("Melodic range");
    errorType = tr("Melodic range");
    errorDesc = tr("The melodic range should not exceed a 12th");
    errorPenalty.defaultValue = errorPenalty.value = 1;
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 54;
    markLineStyle = 2;
    markArrows = 2;
}

QList<RuleResult> R_CP60_10::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
