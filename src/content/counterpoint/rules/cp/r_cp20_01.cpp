#include "content/counterpoint/rules/cp/r_cp20_01.h"

namespace TCounterpoint {

R_CP20_01::R_CP20_01()
{
    jsonKey = QStringLiteral("CP20.01");
}

QList<RuleResult> R_CP20_01::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
