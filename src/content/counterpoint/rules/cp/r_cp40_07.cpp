#include "content/counterpoint/rules/cp/r_cp40_07.h"

namespace TCounterpoint {

R_CP40_07::R_CP40_07()
{
    jsonKey = QStringLiteral("CP40.07");
}

QList<RuleResult> R_CP40_07::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
