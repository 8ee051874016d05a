#include "content/counterpoint/rules/cp/r_cp60_13.h"

namespace TCounterpoint {

R_CP60_13::R_CP60_13()
{
    jsonKey = QStringLiteral("CP60.13");
    name = QStringLiteral("Melodic leap placement");
    group = Melody;
    shortName = QStringLiteral("Melodic leap placement");
    errorType = tr("Melodic leap placement");
    errorDesc = tr("The maximum allowed interval across the bar line is a %1. Where possible, only include leaps larger than a %1 within the bar.");
    errorPenalty.defaultValue = errorPenalty.value = 1;
    markType = LineBetweenNotes;
    markColorRole = 57;
    markLineStyle = 1;
    markArrows = 2;
    options.append({&option1});
}

QList<RuleResult> R_CP60_13::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
