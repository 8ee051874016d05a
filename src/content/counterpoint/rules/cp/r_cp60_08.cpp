#include "content/counterpoint/rules/cp/r_cp60_08.h"

namespace TCounterpoint {

R_CP60_08::R_CP60_08()
{
    jsonKey = QStringLiteral("CP60.08");
    name = QStringLiteral("Outlining");
    group = Melody;
    shortName = QStringLiteral("Outlining");
    errorType = tr("Outlining");
    errorDesc = tr("The counterpoint outlines (ie. where the melodic line changes direction) an illegal interval within %1 consecutive notes.");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 57;
    markLineStyle = 1;
    markArrows = 2;
    options.append({&option1});
}

QList<RuleResult> R_CP60_08::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
