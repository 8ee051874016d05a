#include "content/counterpoint/rules/cp/r_cp60_07.h"

namespace TCounterpoint {

R_CP60_07::R_CP60_07()
{
    jsonKey = QStringLiteral("CP60.07");
}

QList<RuleResult> R_CP60_07::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
