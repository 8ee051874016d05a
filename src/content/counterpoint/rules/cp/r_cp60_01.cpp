#include "content/counterpoint/rules/cp/r_cp60_01.h"

namespace TCounterpoint {

R_CP60_01::R_CP60_01()
{
    jsonKey = QStringLiteral("CP60.01");
    name = QStringLiteral("Repeated consecutive pitches");
    group = Melody;
    shortName = QStringLiteral("Repeated consecutive pitches");
    errorType = tr("Repeated consecutive pitches");
    errorDesc = tr("A single pitch can be consecutively repeated %1 %2%3.");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    options.append({&option1});
}

QList<RuleResult> R_CP60_01::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
