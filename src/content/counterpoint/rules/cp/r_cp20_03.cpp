#include "content/counterpoint/rules/cp/r_cp20_03.h"

namespace TCounterpoint {

R_CP20_03::R_CP20_03()
{
    jsonKey = QStringLiteral("CP20.03");
    name = QStringLiteral("Cadence: Stepwise");
    group = StartAndEnd;
    shortName = QStringLiteral("Cadence: Stepwise");
    errorType = tr("Cadence: Stepwise");
    errorDesc = tr("The penultimate note must resolve to the final note by step.");
    markAtEndNote = true;
    markType = ShortHorizLine;
    markArrows = 2;
}

QList<RuleResult> R_CP20_03::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
