#include "content/counterpoint/rules/cp/r_cp60_13.h"

namespace TCounterpoint {

R_CP60_13::R_CP60_13()
{
    jsonKey = QStringLiteral("CP60.13");
}

QList<RuleResult> R_CP60_13::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
