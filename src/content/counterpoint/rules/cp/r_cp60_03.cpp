#include "content/counterpoint/rules/cp/r_cp60_03.h"

namespace TCounterpoint {

R_CP60_03::R_CP60_03()
{
    jsonKey = QStringLiteral("CP60.03");
    name = QStringLiteral("Melodic leaps: 7ths");
    group = Melody;
    shortName = QStringLiteral("Melodic leaps: 7ths");
    errorType = tr("Melodic leaps: 7ths");
    errorDesc = tr("Melodic leaps of a 7th are not allowed");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 57;
    markArrows = 2;
}

QList<RuleResult> R_CP60_03::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
