#include "content/counterpoint/rules/cp/r_cp60_11.h"

#include "content/counterpoint/rules/rule_base_marks.h"

namespace TCounterpoint {

R_CP60_11::R_CP60_11()
{
    jsonKey = QStringLiteral("CP60.11");
    name = QStringLiteral("Melodic stagnation");
    group = Melody;
    shortName = QStringLiteral("Melodic stagnation");
    errorType = tr("Melodic stagnation");
    errorDesc = tr("The counterpoint is too repetitive. There are <Max repeats> or more occurrences of the same pitch within <Every x> consecutive pitches.");
    options.append({&option1, &option2});
}

QList<RuleResult> R_CP60_11::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
