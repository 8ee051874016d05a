#include "content/counterpoint/rules/cp/r_cp40_04.h"

namespace TCounterpoint {

R_CP40_04::R_CP40_04()
{
    jsonKey = QStringLiteral("CP40.04");
}

QList<RuleResult> R_CP40_04::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
