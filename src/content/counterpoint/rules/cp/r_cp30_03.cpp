#include "content/counterpoint/rules/cp/r_cp30_03.h"

namespace TCounterpoint {

R_CP30_03::R_CP30_03()
{
    jsonKey = QStringLiteral("CP30.03");
}

QList<RuleResult> R_CP30_03::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
