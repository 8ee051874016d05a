#include "content/counterpoint/rules/cp/r_cp60_02.h"

namespace TCounterpoint {

R_CP60_02::R_CP60_02()
{
    jsonKey = QStringLiteral("CP60.02");
}

QList<RuleResult> R_CP60_02::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
