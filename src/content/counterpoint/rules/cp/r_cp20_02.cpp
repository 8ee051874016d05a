#include "content/counterpoint/rules/cp/r_cp20_02.h"

namespace TCounterpoint {

R_CP20_02::R_CP20_02()
{
    jsonKey = QStringLiteral("CP20.02");
}

QList<RuleResult> R_CP20_02::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
