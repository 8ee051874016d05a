#include "content/counterpoint/rules/cp/r_cp40_02.h"

namespace TCounterpoint {

R_CP40_02::R_CP40_02()
{
    jsonKey = QStringLiteral("CP40.02");
}

QList<RuleResult> R_CP40_02::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
