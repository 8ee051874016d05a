#include "content/counterpoint/rules/cp/r_cp20_04.h"

namespace TCounterpoint {

R_CP20_04::R_CP20_04()
{
    jsonKey = QStringLiteral("CP20.04");
    name = QStringLiteral("Cadence: Contrary");
    group = StartAndEnd;
    shortName = QStringLiteral("Cadence: Contrary");
    errorType = tr("Cadence: Contrary");
    errorDesc = tr("The penultimate note must resolve to the final note by contrary motion to the cantus firmus.");
    markAtEndNote = true;
    markType = ShortHorizLine;
    markArrows = 2;
}

QList<RuleResult> R_CP20_04::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
