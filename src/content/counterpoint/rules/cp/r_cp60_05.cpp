#include "content/counterpoint/rules/cp/r_cp60_05.h"

namespace TCounterpoint {

R_CP60_05::R_CP60_05()
{
    jsonKey = QStringLiteral("CP60.05");
}

QList<RuleResult> R_CP60_05::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
