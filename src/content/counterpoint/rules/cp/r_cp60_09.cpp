#include "content/counterpoint/rules/cp/r_cp60_09.h"

namespace TCounterpoint {

R_CP60_09::R_CP60_09()
{
    jsonKey = QStringLiteral("CP60.09");
}

QList<RuleResult> R_CP60_09::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
