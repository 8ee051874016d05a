#include "content/counterpoint/rules/cp/r_cp60_09.h"

namespace TCounterpoint {

R_CP60_09::R_CP60_09()
{
    jsonKey = QStringLiteral("CP60.09");
    name = QStringLiteral("Climax");
    group = Melody;
    shortName = QStringLiteral("Climax");
    errorType = tr("Climax");
    errorDesc = tr("The %1 counterpoint climax (ie the %2 pitch) must only occur once, be unique (ie. not occur at the same time as the climax in the cantus firmus), and not occur as the first or last note.");
    errorPenalty.defaultValue = errorPenalty.value = 1;
    markColorRole = 57;
    upperText = tr("upper");
    highestText = tr("highest");
    lowerText = tr("lower");
    highestOrLowestText = tr("highest or lowest");
}

QList<RuleResult> R_CP60_09::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
