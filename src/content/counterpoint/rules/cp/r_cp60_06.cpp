#include "content/counterpoint/rules/cp/r_cp60_06.h"

namespace TCounterpoint {

R_CP60_06::R_CP60_06()
{
    jsonKey = QStringLiteral("CP60.06");
}

QList<RuleResult> R_CP60_06::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
