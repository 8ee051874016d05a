#include "content/counterpoint/rules/cp/r_cp20_03.h"

namespace TCounterpoint {

R_CP20_03::R_CP20_03()
{
    jsonKey = QStringLiteral("CP20.03");
}

QList<RuleResult> R_CP20_03::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
