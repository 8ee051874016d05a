#include "content/counterpoint/rules/cp/r_cp60_03.h"

namespace TCounterpoint {

R_CP60_03::R_CP60_03()
{
    jsonKey = QStringLiteral("CP60.03");
}

QList<RuleResult> R_CP60_03::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
