#include "content/counterpoint/rules/cp/r_cp60_05.h"

namespace TCounterpoint {

R_CP60_05::R_CP60_05()
{
    jsonKey = QStringLiteral("CP60.05");
    name = QStringLiteral("Melodic leaps: Aug/Dim");
    group = Melody;
    shortName = QStringLiteral("Melodic leaps: Aug/Dim");
    errorType = tr("Melodic leaps: Aug/Dim");
    errorDesc = tr("Augmented and diminished melodic intervals are not allowed");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 57;
    markArrows = 2;
}

QList<RuleResult> R_CP60_05::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
