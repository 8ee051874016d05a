#include "content/counterpoint/rules/cp/r_cp60_10.h"

namespace TCounterpoint {

R_CP60_10::R_CP60_10()
{
    jsonKey = QStringLiteral("CP60.10");
}

QList<RuleResult> R_CP60_10::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
