#include "content/counterpoint/rules/cp/r_cp10_03.h"

namespace TCounterpoint {

R_CP10_03::R_CP10_03()
{
    jsonKey = QStringLiteral("CP10.03");
}

QList<RuleResult> R_CP10_03::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
