#include "content/counterpoint/rules/cp/r_cp30_02.h"

namespace TCounterpoint {

R_CP30_02::R_CP30_02()
{
    jsonKey = QStringLiteral("CP30.02");
}

QList<RuleResult> R_CP30_02::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
