#include "content/counterpoint/rules/cp/r_cp40_01.h"

namespace TCounterpoint {

R_CP40_01::R_CP40_01()
{
    jsonKey = QStringLiteral("CP40.01");
}

QList<RuleResult> R_CP40_01::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
