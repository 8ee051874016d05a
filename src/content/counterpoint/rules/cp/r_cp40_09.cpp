#include "content/counterpoint/rules/cp/r_cp40_09.h"

namespace TCounterpoint {

R_CP40_09::R_CP40_09()
{
    jsonKey = QStringLiteral("CP40.09");
    name = QStringLiteral("Overlap");
    group = Vertical;
    shortName = QStringLiteral("Overlap");
    errorType = tr("Overlap");
    errorDesc = tr("The counterpoint has moved to a pitch that is %1 than the cantus firmus in the %2 bar.");
    errorPenalty.defaultValue = errorPenalty.value = 1;
    markType = LineBetweenNotes;
    markColorRole = 57;
    markLineStyle = 2;
    markArrows = 2;
    lowerText = tr("lower");
    higherText = tr("higher");
    previousText = tr("previous");
    nextText = tr("next");
}

QList<RuleResult> R_CP40_09::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
