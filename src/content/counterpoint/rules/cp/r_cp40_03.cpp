#include "content/counterpoint/rules/cp/r_cp40_03.h"

namespace TCounterpoint {

R_CP40_03::R_CP40_03()
{
    jsonKey = QStringLiteral("CP40.03");
}

QList<RuleResult> R_CP40_03::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
