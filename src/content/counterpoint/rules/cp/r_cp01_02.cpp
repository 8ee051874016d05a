#include "content/counterpoint/rules/cp/r_cp01_02.h"

namespace TCounterpoint {

R_CP01_02::R_CP01_02()
{
    jsonKey = QStringLiteral("CP01.02");
    name = QStringLiteral("Ties %: Bar lines");
    group = Rhythm;
    shortName = QStringLiteral("Ties %: Bar lines");
    errorType = QCoreApplication::translate("R_CP01_01", "Ties %: Bar lines");
    errorDesc = QCoreApplication::translate("R_CP01_01", "Ties across the bar line (excluding the final bar) must occur >=60% of the time.");
    generalRule = 1;
    options.append({&option1});
}

QList<RuleResult> R_CP01_02::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
