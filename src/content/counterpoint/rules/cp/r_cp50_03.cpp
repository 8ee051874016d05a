#include "content/counterpoint/rules/cp/r_cp50_03.h"

namespace TCounterpoint {

R_CP50_03::R_CP50_03()
{
    jsonKey = QStringLiteral("CP50.03");
    name = QStringLiteral("Dissonance %");
    group = Vertical;
    shortName = QStringLiteral("Dissonance %");
    errorType = tr("Dissonance %");
    errorPenalty.defaultValue = errorPenalty.value = -1;
    generalRule = 1;
    options.append({&option1, &option2, &option2a, &option3, &option3a, &option4, &option5});
}

QList<RuleResult> R_CP50_03::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
