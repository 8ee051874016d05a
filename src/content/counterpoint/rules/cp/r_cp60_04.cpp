#include "content/counterpoint/rules/cp/r_cp60_04.h"

namespace TCounterpoint {

R_CP60_04::R_CP60_04()
{
    jsonKey = QStringLiteral("CP60.04");
    name = QStringLiteral("Melodic leaps: Max");
    group = Melody;
    shortName = QStringLiteral("Melodic leaps: Max");
    errorType = tr("Melodic leaps: Max");
    errorDesc = tr("Melodic leaps of greater than an 8ve are not allowed");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 57;
    markArrows = 2;
}

QList<RuleResult> R_CP60_04::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
