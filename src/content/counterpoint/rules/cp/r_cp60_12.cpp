#include "content/counterpoint/rules/cp/r_cp60_12.h"

namespace TCounterpoint {

R_CP60_12::R_CP60_12()
{
    jsonKey = QStringLiteral("CP60.12");
}

QList<RuleResult> R_CP60_12::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
