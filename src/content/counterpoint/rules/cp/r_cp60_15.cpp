#include "content/counterpoint/rules/cp/r_cp60_15.h"

namespace TCounterpoint {

R_CP60_15::R_CP60_15()
{
    jsonKey = QStringLiteral("CP60.15");
}

QList<RuleResult> R_CP60_15::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
