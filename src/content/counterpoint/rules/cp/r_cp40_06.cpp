#include "content/counterpoint/rules/cp/r_cp40_06.h"

namespace TCounterpoint {

R_CP40_06::R_CP40_06()
{
    jsonKey = QStringLiteral("CP40.06");
}

QList<RuleResult> R_CP40_06::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
