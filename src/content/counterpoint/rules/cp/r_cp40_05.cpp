#include "content/counterpoint/rules/cp/r_cp40_05.h"

namespace TCounterpoint {

R_CP40_05::R_CP40_05()
{
    jsonKey = QStringLiteral("CP40.05");
}

QList<RuleResult> R_CP40_05::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
