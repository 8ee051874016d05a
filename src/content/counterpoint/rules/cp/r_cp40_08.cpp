#include "content/counterpoint/rules/cp/r_cp40_08.h"

namespace TCounterpoint {

R_CP40_08::R_CP40_08()
{
    jsonKey = QStringLiteral("CP40.08");
}

QList<RuleResult> R_CP40_08::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
