#include "content/counterpoint/rules/cp/r_cp50_02.h"

namespace TCounterpoint {

R_CP50_02::R_CP50_02()
{
    jsonKey = QStringLiteral("CP50.02");
}

QList<RuleResult> R_CP50_02::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
