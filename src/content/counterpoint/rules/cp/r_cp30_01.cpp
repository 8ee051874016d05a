#include "content/counterpoint/rules/cp/r_cp30_01.h"

namespace TCounterpoint {

R_CP30_01::R_CP30_01()
{
    jsonKey = QStringLiteral("CP30.01");
}

QList<RuleResult> R_CP30_01::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
