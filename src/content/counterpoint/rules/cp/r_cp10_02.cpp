#include "content/counterpoint/rules/cp/r_cp10_02.h"

namespace TCounterpoint {

R_CP10_02::R_CP10_02()
{
    jsonKey = QStringLiteral("CP10.02");
}

QList<RuleResult> R_CP10_02::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
