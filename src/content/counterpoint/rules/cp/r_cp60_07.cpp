#include "content/counterpoint/rules/cp/r_cp60_07.h"

namespace TCounterpoint {

R_CP60_07::R_CP60_07()
{
    jsonKey = QStringLiteral("CP60.07");
    name = QStringLiteral("Melodic leaps: Approach");
    group = Melody;
    shortName = QStringLiteral("Melodic leaps: Approach");
    errorType = tr("Melodic leaps: Approach");
    errorDesc = tr("Leaps of greater than a %1 must be approached by %2");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    enabled.defaultValue = enabled.value = TPartWriting::CheckBoxOption::offText();
    markType = FilledCircleAbove;
    markColorRole = 54;
    triadDescription = tr("Consecutive leaps (in the same direction) of two 3rds, a 3rd followed by a 4th, or a 4th followed by a 3rd, must be approached by %1");
    options.append({&option1, &option2, &option3, &option4, &option4a, &option4b, &option4c, &option4d, &option4di});
}

QList<RuleResult> R_CP60_07::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
