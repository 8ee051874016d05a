#include "content/counterpoint/rules/cp/r_cp60_15.h"

namespace TCounterpoint {

R_CP60_15::R_CP60_15()
{
    jsonKey = QStringLiteral("CP60.15");
    name = QStringLiteral("Melodic contrast & flow");
    group = Melody;
    shortName = QStringLiteral("Melodic contrast & flow");
    errorType = tr("Melodic contrast & flow");
    errorDesc = tr("Counterpoint melodies should contain at least %1% stepwise movement, at least %2% 3rds, at least %3 occurance of an interval >3rd but no more than %4 occurences.");
    errorPenalty.defaultValue = errorPenalty.value = -1;
    generalRule = 1;
    errorGeneralMaxMarks.defaultValue = errorGeneralMaxMarks.value = 10;
    options.append({&option1, &option2, &option3a, &option3b, &option4, &option4a, &option4b});
}

QList<RuleResult> R_CP60_15::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
