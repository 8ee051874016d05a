#include "content/counterpoint/rules/cp/r_cp20_04.h"

namespace TCounterpoint {

R_CP20_04::R_CP20_04()
{
    jsonKey = QStringLiteral("CP20.04");
}

QList<RuleResult> R_CP20_04::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
