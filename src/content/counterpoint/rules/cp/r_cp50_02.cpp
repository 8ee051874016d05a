#include "content/counterpoint/rules/cp/r_cp50_02.h"

namespace TCounterpoint {

R_CP50_02::R_CP50_02()
{
    jsonKey = QStringLiteral("CP50.02");
    name = QStringLiteral("Perfect vs imperfect consonance %");
    group = Vertical;
    shortName = QStringLiteral("Perfect vs imperfect consonance %");
    errorType = tr("Perfect vs imperfect consonance %");
    errorDesc = tr("Imperfect consonances should form greater than 50% of the total number of consonant intervals.");
    errorPenalty.defaultValue = errorPenalty.value = -1;
    generalRule = 1;
}

QList<RuleResult> R_CP50_02::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
