#include "content/counterpoint/rules/cp/r_cp10_01.h"

namespace TCounterpoint {

R_CP10_01::R_CP10_01()
{
    jsonKey = QStringLiteral("CP10.01");
}

QList<RuleResult> R_CP10_01::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
