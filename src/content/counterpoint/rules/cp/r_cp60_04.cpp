#include "content/counterpoint/rules/cp/r_cp60_04.h"

namespace TCounterpoint {

R_CP60_04::R_CP60_04()
{
    jsonKey = QStringLiteral("CP60.04");
}

QList<RuleResult> R_CP60_04::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
