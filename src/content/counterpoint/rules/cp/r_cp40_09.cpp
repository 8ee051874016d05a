#include "content/counterpoint/rules/cp/r_cp40_09.h"

namespace TCounterpoint {

R_CP40_09::R_CP40_09()
{
    jsonKey = QStringLiteral("CP40.09");
}

QList<RuleResult> R_CP40_09::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
