#include "content/counterpoint/rules/cp/r_cp60_01.h"

namespace TCounterpoint {

R_CP60_01::R_CP60_01()
{
    jsonKey = QStringLiteral("CP60.01");
}

QList<RuleResult> R_CP60_01::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
