#include "content/counterpoint/rules/cp/r_cp30_04.h"

namespace TCounterpoint {

R_CP30_04::R_CP30_04()
{
    jsonKey = QStringLiteral("CP30.04");
}

QList<RuleResult> R_CP30_04::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
