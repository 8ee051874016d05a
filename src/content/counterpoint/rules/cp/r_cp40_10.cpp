#include "content/counterpoint/rules/cp/r_cp40_10.h"

namespace TCounterpoint {

R_CP40_10::R_CP40_10()
{
    jsonKey = QStringLiteral("CP40.10");
}

QList<RuleResult> R_CP40_10::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
